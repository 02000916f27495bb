// SPDX-License-Identifier: GPL-3.0-or-later

#include "packagesite.h"

#include "anexos.h"
#include "datamodule.h"
#include "error.h"
#include "publication.h"
#include "publicationaudit.h"
#include "sitewriter.h"

#include <QDir>
#include <QFileInfo>

namespace tessela::runs {

namespace {

// Flushes after each line so messages appear at once even when out is a pipe or a file.
void say(std::FILE *out, const QString &text)
{
    std::fprintf(out, "%s\n", text.toUtf8().constData());
    std::fflush(out);
}

} // namespace

site::SiteCheck siteCheck(const QString &subject, const IdentityCheck &c)
{
    // Passed takes precedence; otherwise a check that was found counts as failed, and one not
    // found counts as not made.
    const site::SiteCheck::Result result = c.passed() ? site::SiteCheck::Result::Passed
                                           : c.found  ? site::SiteCheck::Result::Failed
                                                      : site::SiteCheck::Result::NotMade;
    QString text = c.text();
    // At most one leading result word is removed, for example "FALHA x = y" becomes "x = y",
    // because the site shows the result separately.
    for (const QString &prefix :
         {QStringLiteral("OK "), QStringLiteral("FALHA "), QStringLiteral("NÃO CONFERIDO ")})
        if (text.startsWith(prefix)) {
            text.remove(0, prefix.size());
            break;
        }
    return {subject, result, text};
}

// jobs, records and results are indexed together, as are pairs and checksOfPairs. Returns false,
// after saying why on out, when the audit cannot be read or the site cannot be written.
bool writePackageSite(Tdm &dm, const PackageOptions &options, const std::vector<PackageJob> &jobs,
                      const std::vector<JobRecord> &records,
                      const std::vector<PackageResult> &results,
                      const std::vector<PackagePair> &pairs,
                      const std::vector<std::vector<IdentityCheck>> &checksOfPairs, std::FILE *out)
{
    site::SiteInput input;
    input.packageDir = options.outDir;
    input.entity = dm.cli().CLNT1().trimmed();
    // An exercise that is not a number gives 0 from toInt.
    input.exercise = dm.cli().Exercicio().trimmed().toInt();
    input.generatedAt = QDateTime::currentDateTime();
    PublicationAudit audit(dm.Conexao());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const PackageJob &job = jobs[i];
        site::SiteStatement s;
        s.folder = job.folder;
        s.code = fileCode(job.entry);
        s.title = entrySpec(job.entry, input.exercise).title;
        s.written = records[i].printed;
        s.failure = results[i].why;
        // A job that did not reach Written but left no reason still shows as failed on the site.
        if (s.failure.isEmpty() && results[i].status != PackageResult::Status::Written)
            s.failure = QStringLiteral("não executado");
        // This path matches PackageWorker::pdfPath. When pdf was not among the formats the file
        // may be absent, and then no hash or publication is shown.
        const QString pdf
            = QDir(options.outDir).filePath(job.folder + u'/' + s.code + QStringLiteral(".pdf"));
        if (s.written && QFile::exists(pdf)) {
            s.sha256 = PublicationAudit::sha256OfFile(pdf);
            try {
                // The audit is looked up by the file's SHA-256, and only the first matching record
                // is shown.
                const std::vector<AuditRecord> published = audit.find(s.sha256);
                if (!published.empty()) {
                    s.publishedAt = published.front().at;
                    s.publishedBy = published.front().user;
                    s.replaced = portalChange(dm, published.front());
                }
            } catch (const sql::Error &e) {
                say(out, QStringLiteral("Site: a auditoria das publicações não pôde ser lida: ")
                             + e.message());
                return false;
            }
        }
        input.statements.push_back(s);
    }
    // Each statement's own checks come first, with subject "folder/code", followed by the pair
    // checks under the pair's label.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        for (const IdentityCheck &c : records[i].checks)
            input.checks.push_back(
                siteCheck(jobs[i].folder + QLatin1Char('/') + fileCode(jobs[i].entry), c));
    for (std::size_t p = 0; p < pairs.size(); ++p)
        for (const IdentityCheck &c : checksOfPairs[p])
            input.checks.push_back(siteCheck(pairs[p].label, c));

    QString error;
    if (!site::writeSite(input, &error)) {
        say(out, QStringLiteral("Site não gravado: ") + error);
        return false;
    }
    // Prints the absolute path of index.html so it can be opened directly.
    say(out, QStringLiteral("Site: ")
                 + QFileInfo(site::siteIndexPath(options.outDir)).absoluteFilePath());
    return true;
}

} // namespace tessela::runs

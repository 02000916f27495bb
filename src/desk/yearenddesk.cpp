// SPDX-License-Identifier: GPL-3.0-or-later

#include "yearenddesk.h"

#include "anexos.h"
#include "datamodule.h"
#include "error.h"
#include "lookups.h"
#include "publication.h"
#include "publicationaudit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessela::desk {

namespace {

// Returns an empty string when the file cannot be opened; otherwise the UTF-8 text with
// surrounding whitespace trimmed.
QString readText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Returns nullopt only when the file cannot be opened. checks() treats that as a twin that is
// absent, and it yields no lines.
std::optional<std::vector<report::PrintedLine>> twinLines(const QString &jsonFile)
{
    QFile file(jsonFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return linesOfTwin(file.readAll());
}

// "Consolidado", "Entidade 2 - PREFEITURA", "Grupo 1 - ADMINISTRAÇÃO", "Finalização".
QString columnCaption(sql::Connection &connection, const QString &folder)
{
    // Folders other than the closing and consolidated ones name a code after the first dash:
    // "entidade-2" gives code "2" and "Entidade 2 - <name>". A folder not starting with "entidade"
    // is taken as a group. With no dash, indexOf gives -1 and mid(0) keeps the whole folder as the
    // code.
    if (folder == QLatin1String(runs::ClosingFolder))
        return QStringLiteral("Finalização");
    if (folder == QLatin1String("consolidado"))
        return QStringLiteral("Consolidado");
    const qsizetype dash = folder.indexOf(QLatin1Char('-'));
    const QString code = folder.mid(dash + 1);
    const bool entity = folder.startsWith(QLatin1String("entidade"));
    std::optional<QString> name;
    try {
        name = entity ? runs::entityName(connection, code)
                      : runs::groupDescription(connection, code);
    } catch (const sql::Error &) {
        // The code alone names the column.
    }
    QString caption = (entity ? QStringLiteral("Entidade ") : QStringLiteral("Grupo ")) + code;
    // A lookup that fails, finds nothing or returns a blank name leaves the caption as the word
    // plus the code.
    if (name && !name->trimmed().isEmpty())
        caption += QStringLiteral(" - ") + name->trimmed();
    return caption;
}

} // namespace

YearEndDesk::YearEndDesk(Tdm &dm, const StatementRegistry &registry, QString outDir)
    : m_dm(dm)
    , m_registry(registry)
    , m_outDir(std::move(outDir))
{
    // All three scopes (consolidated, entities, groups) are asked for, and the jobs' files go
    // straight into the desk's output folder.
    m_options.consolidated = true;
    m_options.entities = true;
    m_options.groups = true;
    m_options.formats = {true, true, true, false};
    m_options.outDir = m_outDir;
}

QString YearEndDesk::defaultOutputFolder(Tdm &dm)
{
    // Backslashes in the system's "D" path become forward slashes before the "pacote" folder is
    // joined onto it.
    QString data = dm.paths().CaminhoSistema(QStringLiteral("D"));
    data.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(data).filePath(QStringLiteral("pacote"));
}

// The order of steps matters. The cell grid needs the finished rows and columns. Pairs are built
// from a list that mirrors m_jobs index for index. States come last, because reading one reads
// checks, which walks m_pairs.
void YearEndDesk::refresh()
{
    m_jobs = runs::packageJobs(m_dm, m_registry, m_options);
    m_columns.clear();
    m_rows.clear();
    std::vector<int> entries;
    // Columns keep the order in which folders first appear among the jobs. Rows are sorted by
    // entry number below.
    for (const runs::PackageJob &job : m_jobs) {
        if (std::none_of(m_columns.begin(), m_columns.end(),
                         [&](const DeskColumn &c) { return c.folder == job.folder; }))
            m_columns.push_back({job.folder, columnCaption(m_dm.Conexao(), job.folder)});
        if (std::find(entries.begin(), entries.end(), job.entry) == entries.end())
            entries.push_back(job.entry);
    }
    std::sort(entries.begin(), entries.end());
    for (int entry : entries) {
        const QString code = runs::fileCode(entry);
        m_rows.push_back({entry, code,
                          runs::entryTextWithClosing(entry).simplified() + QStringLiteral(" (")
                              + code + QLatin1Char(')')});
    }
    // The grid is row-major, with -1 where no job exists. With 3 rows and 4 columns it has 12
    // cells, and the job at row 1, column 2 sits at 1*4+2 = 6. Every job finds its row and column,
    // since both were built from m_jobs.
    m_cells.assign(m_rows.size() * m_columns.size(), -1);
    for (int j = 0; j < int(m_jobs.size()); ++j) {
        const runs::PackageJob &job = m_jobs[std::size_t(j)];
        const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                      [&](const DeskRow &r) { return r.entry == job.entry; });
        const auto column
            = std::find_if(m_columns.begin(), m_columns.end(),
                           [&](const DeskColumn &c) { return c.folder == job.folder; });
        m_cells[std::size_t(row - m_rows.begin()) * m_columns.size()
                + std::size_t(column - m_columns.begin())]
            = j;
    }

    std::vector<runs::PairJob> pairJobs;
    for (const runs::PackageJob &job : m_jobs)
        pairJobs.push_back({job.folder, runs::fileCode(job.entry)});
    m_pairs = runs::packagePairs(pairJobs, runs::packageClosingScope(m_dm, m_options));

    // States are assigned afresh for every job, so any published state the window held is replaced
    // by what the files and audit say now.
    m_states.assign(m_jobs.size(), {});
    for (int j = 0; j < int(m_jobs.size()); ++j)
        m_states[std::size_t(j)] = readState(j);
}

void YearEndDesk::refreshJob(int job)
{
    // An out-of-range job is ignored. Partners are re-read too, because their pair checks depend
    // on this job's twin.
    if (job < 0 || job >= int(m_jobs.size()))
        return;
    m_states[std::size_t(job)] = readState(job);
    for (int other : partners(job))
        m_states[std::size_t(other)] = readState(other);
}

int YearEndDesk::jobAt(int row, int column) const
{
    // Out-of-range coordinates give -1, the same value as an empty cell, so callers test only for
    // a negative job.
    if (row < 0 || column < 0 || row >= int(m_rows.size()) || column >= int(m_columns.size()))
        return -1;
    return m_cells[std::size_t(row) * m_columns.size() + std::size_t(column)];
}

int YearEndDesk::rowOf(int job) const
{
    // A linear search that returns -1 when no row matches. The job itself must be a valid index,
    // since it is not range-checked.
    for (int r = 0; r < int(m_rows.size()); ++r)
        if (m_rows[std::size_t(r)].entry == m_jobs[std::size_t(job)].entry)
            return r;
    return -1;
}

int YearEndDesk::columnOf(int job) const
{
    for (int c = 0; c < int(m_columns.size()); ++c)
        if (m_columns[std::size_t(c)].folder == m_jobs[std::size_t(job)].folder)
            return c;
    return -1;
}

QString YearEndDesk::basePath(int job) const
{
    const runs::PackageJob &j = m_jobs[std::size_t(job)];
    return QDir(m_outDir).filePath(j.folder + QLatin1Char('/') + runs::fileCode(j.entry));
}

QString YearEndDesk::jobName(int job) const
{
    const runs::PackageJob &j = m_jobs[std::size_t(job)];
    return j.folder + QLatin1Char('/') + runs::fileCode(j.entry);
}

std::vector<DeskCheck> YearEndDesk::checks(int job) const
{
    // The job's own identity checks come from its twin, with an empty pair label and the job on
    // both sides. Then each pair containing the job adds its checks under the pair label, with the
    // pair's two jobs as sides.
    std::vector<DeskCheck> out;
    const QString code = runs::fileCode(m_jobs[std::size_t(job)].entry);
    if (const auto lines = twinLines(basePath(job) + QStringLiteral(".json")))
        for (const runs::IdentityCheck &c : runs::identityChecks(code, *lines))
            out.push_back({{}, c, job, job});
    for (const runs::PackagePair &p : m_pairs) {
        if (p.first != job && p.second != job)
            continue;
        // The two jobs' printed lines as their twins keep them; a job without a twin printed
        // nothing the checks can read.
        std::vector<runs::JobRecord> records(m_jobs.size());
        // The records are sized to every job so that they are indexed by job number, but only the
        // pair's two sides are filled. A side of -1 is skipped, and every other record stays
        // unprinted.
        for (int side : {p.first, p.second})
            if (side >= 0)
                if (auto lines = twinLines(basePath(side) + QStringLiteral(".json"))) {
                    records[std::size_t(side)].lines = std::move(*lines);
                    records[std::size_t(side)].printed = true;
                }
        for (const runs::IdentityCheck &c : runs::checksOfPair(p, records))
            out.push_back({p.label, c, p.first, p.second});
    }
    return out;
}

std::vector<int> YearEndDesk::partners(int job) const
{
    // Collects the other side of each pair, once each. A pair whose other side is -1 adds nothing.
    std::vector<int> out;
    for (const runs::PackagePair &p : m_pairs) {
        const int other = p.first == job ? p.second : p.second == job ? p.first : -1;
        if (other >= 0 && std::find(out.begin(), out.end(), other) == out.end())
            out.push_back(other);
    }
    return out;
}

CellState YearEndDesk::fileState(int job) const
{
    CellState state;
    const QFileInfo pdf(pdfPath(job));
    const QFileInfo failure(failurePath(job));
    // A failure note counts when no PDF exists or when it is at least as new as the PDF; equal
    // times count as failure. A PDF written, then a note five minutes later, gives Failed with the
    // PDF's time kept. A note older than the PDF is ignored.
    if (failure.exists() && (!pdf.exists() || failure.lastModified() >= pdf.lastModified())) {
        state.kind = CellKind::Failed;
        state.why = readText(failure.filePath());
        if (pdf.exists())
            state.producedAt = pdf.lastModified();
        return state;
    }
    if (!pdf.exists())
        return state;
    state.producedAt = pdf.lastModified();
    // A cell with a PDF is ChecksFailed when any of its checks, own or paired, refuses, and
    // Produced otherwise.
    for (const DeskCheck &c : checks(job))
        if (c.check.refuses())
            ++state.failedChecks;
    state.kind = state.failedChecks > 0 ? CellKind::ChecksFailed : CellKind::Produced;
    return state;
}

void YearEndDesk::setState(int job, const CellState &state)
{
    CellState &current = m_states[std::size_t(job)];
    // fileState never yields Published, since the audit is read only in readState. So when a
    // posted file state shows the same PDF time as a published cell, the publication is kept and
    // only the failed-check count is taken.
    if (current.kind == CellKind::Published && state.producedAt == current.producedAt
        && (state.kind == CellKind::Produced || state.kind == CellKind::ChecksFailed)) {
        current.failedChecks = state.failedChecks;
        return;
    }
    current = state;
}

CellState YearEndDesk::readState(int job)
{
    CellState state = fileState(job);
    // Only a produced cell consults the audit. Failed and unproduced cells are returned as the
    // files left them.
    if (state.kind != CellKind::Produced && state.kind != CellKind::ChecksFailed)
        return state;
    try {
        const QString digest = runs::PublicationAudit::sha256OfFile(pdfPath(job));
        const std::vector<runs::AuditRecord> published
            = runs::PublicationAudit(m_dm.Conexao()).find(digest);
        // An empty digest never matches. With several audit records for the same bytes, the last
        // one gives the date, the user and the portal change.
        if (!digest.isEmpty() && !published.empty()) {
            state.kind = CellKind::Published;
            state.publishedAt = published.back().at;
            state.publishedBy = published.back().user;
            state.replaced = runs::portalChange(m_dm, published.back());
        }
    } catch (const sql::Error &) {
        // The audit cannot be read: the cell shows what the files say.
    }
    return state;
}

} // namespace tessela::desk

// SPDX-License-Identifier: GPL-3.0-or-later

#include "desksite.h"

#include "anexos.h"
#include "datamodule.h"
#include "packagesite.h"
#include "publicationaudit.h"
#include "sitewriter.h"
#include "yearenddesk.h"

#include <QDateTime>
#include <QFileInfo>

#include <set>

namespace tessela::desk {

bool writeDeskSite(Tdm &dm, const YearEndDesk &desk, QString *error)
{
    site::SiteInput input;
    input.packageDir = desk.outputFolder();
    input.entity = dm.cli().CLNT1().trimmed();
    input.exercise = dm.cli().Exercicio().trimmed().toInt();
    input.generatedAt = QDateTime::currentDateTime();

    std::set<QString> pairChecksSeen;
    for (int job = 0; job < int(desk.jobs().size()); ++job) {
        const runs::PackageJob &packageJob = desk.jobs()[std::size_t(job)];
        const CellState &state = desk.state(job);
        site::SiteStatement s;
        s.folder = packageJob.folder;
        s.code = runs::fileCode(packageJob.entry);
        s.title = runs::entrySpec(packageJob.entry, input.exercise).title;
        s.written = QFileInfo::exists(desk.pdfPath(job));
        if (state.kind == CellKind::Failed)
            s.failure = state.why;
        else if (!s.written)
            s.failure = QStringLiteral("não gerado");
        // The digest is taken only when the PDF exists, so a cell never produced carries no
        // digest.
        if (s.written)
            s.sha256 = runs::PublicationAudit::sha256OfFile(desk.pdfPath(job));
        if (state.kind == CellKind::Published) {
            s.publishedAt = state.publishedAt;
            s.publishedBy = state.publishedBy;
            s.replaced = state.replaced;
        }
        input.statements.push_back(s);
        if (!s.written)
            continue;
        // Checks are listed only for cells whose PDF exists, since desk.checks() reads them from
        // the JSON twin beside it.
        for (const DeskCheck &c : desk.checks(job)) {
            if (c.pair.isEmpty()) {
                input.checks.push_back(runs::siteCheck(desk.jobName(job), c.check));
            } else if (pairChecksSeen.insert(c.pair + u'\n' + c.check.name).second) {
                input.checks.push_back(runs::siteCheck(c.pair, c.check));
            }
        }
    }
    return site::writeSite(input, error);
}

} // namespace tessela::desk

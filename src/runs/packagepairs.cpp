// SPDX-License-Identifier: GPL-3.0-or-later

#include "packagepairs.h"

#include "codes.h"
#include "consolidation.h"

#include <QStringList>

namespace tessela::runs {

namespace {

// A code of FINAL as the package's folders write it (digits only, no leading zeros); empty when
// it is not a code.
QString folderCode(const QString &text)
{
    // The code goes through toLongLong and back, so leading zeros are dropped when isCode accepts
    // the text. The result matches the "entidade-E"/"grupo-G" folder names.
    return isCode(text) ? QString::number(text.toLongLong()) : QString();
}

} // namespace

// With no closing table or row, only the description is set and folder stays empty. No package
// scope then stands for the closing.
ClosingScope closingScope(const LedgerClosing &closing, const QDate &packageEnd)
{
    ClosingScope out;
    if (!closing.tableExists || !closing.hasRow) {
        out.description = QStringLiteral("diário não finalizado");
        return out;
    }
    const QString code = folderCode(closing.empresa);
    QString folder;
    QString what;
    // Only tipo 1, 5 and 6 can name a folder. Tipo 2 to 4 and unknown values get a description but
    // no folder, so their finalizacao jobs stay a scope of their own.
    switch (closing.tipo) {
    case 1:
        folder = what = QStringLiteral("consolidado");
        break;
    case 2:
        what = QStringLiteral("administração direta");
        break;
    case 3:
        what = QStringLiteral("administração indireta");
        break;
    case 4:
        what = QStringLiteral("vínculo");
        break;
    case 5:
        what = QStringLiteral("entidade ") + closing.empresa;
        // Tipo 5 and 6 get a folder only when empresa is a code, since the folder name embeds it.
        if (!code.isEmpty())
            folder = QStringLiteral("entidade-") + code;
        break;
    case 6:
        what = QStringLiteral("grupo ") + closing.empresa;
        if (!code.isEmpty())
            folder = QStringLiteral("grupo-") + code;
        break;
    default:
        what = QStringLiteral("tipo %1").arg(closing.tipo);
    }
    out.description = what + QStringLiteral(" em ") + closing.data.toString(u"dd/MM/yyyy");
    // The folder is kept only when the closing date equals the package's end date. For example, a
    // closing on 30/06 in a package ending 31/12 leaves folder empty, though the description still
    // names the date.
    if (closing.data == packageEnd)
        out.folder = folder;
    return out;
}

std::vector<PackagePair> packagePairs(const std::vector<PairJob> &jobs, const ClosingScope &closing)
{
    const QString closingFolder = QLatin1String(ClosingFolder);
    // A finalizacao job counts as the closing's scope when that scope is known. With
    // closing.folder "consolidado", the job {finalizacao, BAL_ANX12} gets scope "consolidado" and
    // pairs with consolidado/BAL_ANX01.
    const auto scopeOf = [&](const PairJob &job) {
        return job.folder == closingFolder && !closing.folder.isEmpty() ? closing.folder
                                                                        : job.folder;
    };
    const auto inClosing = [&](const QString &code) {
        for (const PairJob &job : jobs)
            if (job.code == code && job.folder == closingFolder)
                return true;
        return false;
    };
    const auto anywhere = [&](const QString &code) {
        for (const PairJob &job : jobs)
            if (job.code == code)
                return true;
        return false;
    };

    std::vector<PackagePair> out;
    for (const StatementPair &pair : statementPairs()) {
        // Every scope in the list comes from a job printing one of the pair's codes, so each
        // PackagePair built below has at least one side present.
        QStringList scopes; // in job order
        for (const PairJob &job : jobs)
            if ((job.code == pair.first || job.code == pair.second)
                && !scopes.contains(scopeOf(job)))
                scopes.append(scopeOf(job));
        for (const QString &scope : scopes) {
            PackagePair p;
            p.pair = pair;
            // The index is the job's position in jobs, which checksOfPair later uses to index
            // records. If two jobs of one scope share a code, the later one wins.
            for (int i = 0; i < int(jobs.size()); ++i) {
                const PairJob &job = jobs[std::size_t(i)];
                if (scopeOf(job) != scope)
                    continue;
                if (job.code == pair.first)
                    p.first = i;
                else if (job.code == pair.second)
                    p.second = i;
            }
            // The label uses the job's real folder, not its scope. A missing side shows its bare
            // code, for example "consolidado/BAL_ANX01 × BAL_ANX12".
            const auto at = [&](int i, const QString &code) {
                return i >= 0 ? jobs[std::size_t(i)].folder + QLatin1Char('/') + code : code;
            };
            p.label = at(p.first, pair.first) + QStringLiteral(" × ") + at(p.second, pair.second);
            if (!p.complete()) {
                const int present = p.first >= 0 ? p.first : p.second;
                const QString missing = p.first >= 0 ? pair.second : pair.first;
                // Reasons are tried in order: the code is not in the package at all; it is printed
                // only under finalizacao; the present side is itself a finalizacao job; otherwise
                // it is simply absent from this scope.
                if (!anywhere(missing))
                    p.notMadeReason = missing + QStringLiteral(" não está no pacote");
                else if (inClosing(missing))
                    p.notMadeReason = missing
                                      + QStringLiteral(" é emitido só no escopo da finalização "
                                                       "do diário (%1)")
                                            .arg(closing.description);
                else if (jobs[std::size_t(present)].folder == closingFolder)
                    p.notMadeReason = missing
                                      + QStringLiteral(" não foi emitido no escopo da "
                                                       "finalização do diário (%1)")
                                            .arg(closing.description);
                else
                    p.notMadeReason = missing + QStringLiteral(" não foi emitido neste escopo");
            }
            out.push_back(p);
        }
    }
    return out;
}

std::vector<IdentityCheck> checksOfPair(const PackagePair &pair,
                                        const std::vector<JobRecord> &records)
{
    QString reason = pair.notMadeReason;
    if (pair.complete()) {
        const JobRecord &first = records[std::size_t(pair.first)];
        const JobRecord &second = records[std::size_t(pair.second)];
        // Real checks are made only when both jobs printed, each side using the lines its job
        // kept.
        if (first.printed && second.printed)
            return pairChecks(pair.pair, first.lines, second.lines);
        // When neither job printed, the reason names the first statement.
        reason = (first.printed ? pair.pair.second : pair.pair.first)
                 + QStringLiteral(" não foi emitido");
    }
    // pairChecks is called with empty lines only to get the pair's list of checks. Each one is
    // then marked not made with the single reason.
    std::vector<IdentityCheck> checks = pairChecks(pair.pair, {}, {});
    for (IdentityCheck &c : checks)
        c.notMadeReason = reason;
    return checks;
}

} // namespace tessela::runs

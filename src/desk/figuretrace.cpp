// SPDX-License-Identifier: GPL-3.0-or-later

#include "figuretrace.h"

#include "batchanswers.h"
#include "consolidation.h"
#include "datamodule.h"
#include "error.h"
#include "statementform.h"
#include "statementrun.h"
#include "unexpectederror.h"

#include <cstdio>
#include <memory>

namespace tessela::desk {

std::optional<FigureTrace> traceOfFigure(Tdm &dm, const StatementRegistry &registry,
                                         const runs::PackageJob &job, Money figure, QString *why)
{
    // The runner's batch answers go to a temporary file that is closed with the pointer. When no
    // temporary file can be created, they go to stderr.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> sink(std::tmpfile(), &std::fclose);
    runs::BatchInteraction answers(sink ? sink.get() : stderr);
    ConsolidationContext context;
    // The scope is set from the closing at start-up, and its Tipo is saved so the setup step below
    // can restore it for each job without a user filter.
    ConsolidationScope scope(dm.Conexao(), context, [](const UserMessage &) {});
    scope.checkClosingAtStartUp();
    const QString closingTipo = scope.Tipo();
    runs::StatementRunner runner(runs::RunServices{
        dm, context, scope, answers, registry, ModuleIni(), runs::PublicationSettings{}, {}});
    std::optional<FigureTrace> found;
    QString reason;
    try {
        runner.run(
            job.request,
            [&](Statement &statement, const RunContext &) {
                // Only a TracedStatement can open its amounts. Any other statement ends the search
                // with that reason, and found stays empty.
                const auto *traced = dynamic_cast<const TracedStatement *>(&statement);
                if (!traced) {
                    reason = QStringLiteral("Este demonstrativo ainda não abre os seus valores.");
                    return;
                }
                // Amounts are compared after rounding to the cent. An equal amount whose origin
                // cannot be traced does not stop the search, so the first traceable match in print
                // order wins.
                for (const PrintedAmount &a : printedAmounts(statement.report(), *traced))
                    if (a.amount.roundedToCents() == figure.roundedToCents()) {
                        if (std::optional<TraceSource> source = traced->traceOf(a.origin)) {
                            found = FigureTrace{a, std::move(*source)};
                            return;
                        }
                    }
                // This reason is set only when no amount matched. If the callback never runs,
                // reason stays empty and the generic "not calculated" message is used.
                reason = QStringLiteral("Este valor é calculado de vários valores impressos e "
                                        "não se abre diretamente; abra-o na visualização do "
                                        "demonstrativo.");
            },
            false,
            [&] {
                // A job with a user filter calls MontaFiltro with empty arguments and "AND". Any
                // other job gets back the Tipo read at start-up.
                if (job.request.userFilter)
                    scope.MontaFiltro({}, {}, {}, {}, QStringLiteral("AND"));
                else
                    scope.setTipo(closingTipo);
            });
    } catch (const sql::Error &e) {
        // Database errors give their own message, and other exceptions give the user text. Either
        // way found stays empty, so *why is filled.
        reason = e.message();
    } catch (const std::exception &e) {
        reason = errorTextForUser(e);
    }
    if (!found && why)
        *why = reason.isEmpty() ? QStringLiteral("O demonstrativo não foi calculado.") : reason;
    return found;
}

} // namespace tessela::desk

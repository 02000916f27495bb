// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-trace [--dir EXERCISE] [--rounds N] [--line TEXT]
//
// Opening the printed amounts of Anexo 01 on a large exercise (the L demo, generated in a
// temporary folder unless --dir names an exercise folder holding VELQ.INI), consolidated, each
// measured against its floor in the same run:
//   - trace: what opening an amount does once the statement is on screen: its trace declared by
//     the form (traceOf), the rows read with every column, summed and compared with the printed
//     amount (runTrace);
//   - floor: Firebird alone running the trace's queries, every value fetched.
// Both on the same open connection (the window opens one of its own; attaching costs both sides
// the same; its time is printed apart as window_connection_ms). Amounts that the statement computes
// from other printed amounts (totals, balancing lines) read no database; they are timed and listed
// apart. After one warm-up round the figures are medians over the rounds, the two sides
// alternating. One line per amount, then `trace_vs_sql: R`, the largest trace / floor ratio over
// the amounts that read rows.
#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "benchkit.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "fonts.h"
#include "linetrace.h"
#include "preparedstatement.h"
#include "report.h"
#include "statementform.h"
#include "statementrun.h"
#include "transaction.h"

#include <QGuiApplication>

#include <cstdio>
#include <vector>

using namespace tessela;
using tessela::bench::median;
using tessela::bench::millis;

namespace {

const char *const Usage = "tessela-bench-trace [--dir EXERCISE] [--rounds N] [--line TEXT]";

// The trace's queries run bare, each in its own read-only transaction, every value fetched.
std::int64_t runQueries(sql::Connection &connection, const std::vector<TraceQuery> &queries)
{
    std::int64_t values = 0;
    for (const TraceQuery &q : queries) {
        sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
        sql::ResultSet rows = connection.prepare(tx, q.query.text).open(tx, q.query.params);
        while (rows.next())
            for (int column = 0; column < rows.columnCount(); ++column)
                values += rows.value(column).isNull() ? 0 : 1;
        rows.close();
        tx.commit();
    }
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // --line keeps the amounts printed on the lines with that text.
    QStringList args = QCoreApplication::arguments();
    QString onlyLine;
    if (const qsizetype at = args.indexOf(QStringLiteral("--line")); at > 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "usage: %s\n", Usage);
            return 2;
        }
        onlyLine = args[at + 1];
        args.remove(at, 2);
    }
    bench::BenchOptions options;
    options.rounds = 3;
    if (!options.parse(args, Usage))
        return 2;
    report::registerBundledFonts();
    const bench::BenchExercise benchExercise(options.dir);
    const QString dir = benchExercise.folder();
    std::FILE *quiet = std::fopen("/dev/null", "w");
    runs::BatchInteraction ui(quiet ? quiet : stderr);
    Tdm dm(DataModuleSettings::fromEnvironment(dir + QLatin1Char('/')));
    sql::Connection &connection = dm.Conexao();
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    ConsolidationContext context;
    ConsolidationScope scope(connection, context);
    scope.checkClosingAtStartUp();
    runs::StatementRunner runner(
        runs::RunServices{dm, context, scope, ui, registry, ModuleIni(), {}, {}});
    const int exercise = runner.exercise();

    // Anexo 01 as a run creates it.
    const runs::EntrySpec definition = runs::entrySpec(0, exercise);
    runs::RunRequest request;
    request.entry = 0;
    request.startText = QStringLiteral("01/01/%1").arg(exercise);
    request.endText = QStringLiteral("31/12/%1").arg(exercise);
    runs::RunOutcome outcome = runs::RunOutcome::Printed;
    std::optional<RunContext> run = runner.prepare(request, &outcome);
    if (!run) {
        std::fprintf(stderr, "Anexo 01 refused before computing\n");
        return 1;
    }
    const runs::Clauses clauses = runs::buildClauses(definition, scope);
    run->VarFILTROR = clauses.VarFILTROR;
    run->VarFILTROD = clauses.VarFILTROD;
    run->Tipo = scope.Tipo();
    const std::unique_ptr<Statement> statement = registry.create(definition.form, dm, *run, ui);
    const auto &traced = dynamic_cast<const TracedStatement &>(*statement);
    std::vector<PrintedAmount> amounts = printedAmounts(statement->report(), traced);
    if (!onlyLine.isEmpty())
        amounts = amountsOfLine(amounts, onlyLine);
    std::printf("exercise: %s (%d; %lld commitments, %lld collections), %zu printed amounts, "
                "%d rounds after one warm-up\n",
                qPrintable(dir), exercise,
                static_cast<long long>(
                    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt64()),
                static_cast<long long>(
                    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM RECLAN")).toInt64()),
                amounts.size(), options.rounds);
    std::fflush(stdout);

    double worst = 0;
    std::vector<double> ratios;
    for (const PrintedAmount &amount : amounts) {
        std::vector<double> traceMs, sqlMs;
        std::size_t rows = 0;
        bool agrees = true;
        TraceSource source;
        for (int round = 0; round <= options.rounds; ++round) {
            const auto traceOnce = [&] {
                return millis([&] {
                    source = *traced.traceOf(amount.origin);
                    const LineTrace trace = runTrace(connection, source, amount.amount);
                    rows = trace.rows.size();
                    agrees = agrees && trace.agrees();
                });
            };
            const auto bareOnce = [&] {
                return millis([&] { runQueries(connection, source.queries); });
            };
            double t = 0, s = 0;
            if (round % 2 == 0) {
                t = traceOnce();
                s = bareOnce();
            } else {
                s = bareOnce();
                t = traceOnce();
            }
            if (round == 0)
                continue; // warm-up
            traceMs.push_back(t);
            sqlMs.push_back(s);
        }
        const double trace = median(traceMs);
        if (source.queries.empty()) {
            std::printf("%-48s %-9s computed  %6zu rows | trace %8.2f ms%s\n",
                        qPrintable(amount.line.left(48)), qPrintable(amount.column), rows, trace,
                        agrees ? "" : " | DIFFERS");
            std::fflush(stdout);
            continue;
        }
        const double sql = median(sqlMs);
        const double ratio = trace / sql;
        ratios.push_back(ratio);
        worst = std::max(worst, ratio);
        std::printf("%-48s %-9s %6zu rows | trace %8.1f ms | sql %8.1f ms | trace_vs_sql %.3f%s\n",
                    qPrintable(amount.line.left(48)), qPrintable(amount.column), rows, trace, sql,
                    ratio, agrees ? "" : " | DIFFERS");
        std::fflush(stdout);
    }
    // What the trace window adds before its query: a connection of its own.
    std::vector<double> attachMs;
    for (int round = 0; round <= options.rounds; ++round) {
        const double ms = millis([&] {
            sql::Connection own(connection.params());
            own.open();
        });
        if (round > 0)
            attachMs.push_back(ms);
    }
    std::printf("window_connection_ms: %.1f\n", median(attachMs));
    std::printf("trace_vs_sql_median: %.3f\n", median(ratios));
    std::printf("trace_vs_sql: %.3f\n", worst);
    return 0;
}

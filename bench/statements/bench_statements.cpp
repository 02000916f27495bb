// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-statements [--dir EXERCISE] [--only CODE,...] [--rounds N]
//
// Every registered statement form on a large exercise (the L demo, generated in a temporary folder
// unless --dir names an exercise folder holding VELQ.INI), consolidated over the whole exercise,
// each measured against its floor in the same run:
//   - whole run: the form created through the registry as a run creates it (run fields and the
//     entry's filter clauses built first, questions answered by their defaults) and its report
//     exported to PDF;
//   - floor: what the statement cannot avoid: Firebird alone running the queries the form reports
//     (Statement::queries(), every value fetched) plus the same pages drawn straight into
//     QPdfWriter by a plain loop.
// --only keeps the statements named by form ("TFrmAnexo01"), publication code ("BAL_ANX12") or
// entry number ("12"). After one warm-up round the figures are medians over the rounds. One line
// per statement, then `worst_vs_floor: R`, the largest whole / floor ratio.

#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "benchkit.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "fonts.h"
#include "pdfexport.h"
#include "preparedstatement.h"
#include "rawpdf.h"
#include "report.h"
#include "statementform.h"
#include "statementrun.h"
#include "transaction.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace tessela;
using tessela::bench::median;
using tessela::bench::millis;

namespace {

const char *const Usage
    = "tessela-bench-statements [--dir EXERCISE] [--only CODE,...] [--rounds N]";

// The entry that runs a form, in the exercise or, for the old models, in an earlier one.
std::optional<runs::EntrySpec> entryOf(const QString &form, int exercise)
{
    for (const int year : {exercise, 2008, 2006})
        for (int entry = 0; entry < runs::entryCount(); ++entry) {
            runs::EntrySpec definition = runs::entrySpec(entry, year);
            if (definition.form == form)
                return definition;
        }
    return std::nullopt;
}

bool selected(const QStringList &only, const QString &form, const runs::EntrySpec &definition)
{
    if (only.isEmpty())
        return true;
    return only.contains(form, Qt::CaseInsensitive)
           || only.contains(definition.code, Qt::CaseInsensitive)
           || only.contains(QString::number(definition.index));
}

// The statement's queries run bare, each in its own read-only transaction, every value fetched.
std::int64_t runQueries(sql::Connection &connection, const QList<StatementQuery> &queries)
{
    std::int64_t values = 0;
    for (const StatementQuery &query : queries) {
        sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
        sql::ResultSet rows = connection.prepare(tx, query.text).open(tx, query.params);
        while (rows.next())
            for (int column = 0; column < rows.columnCount(); ++column)
                values += rows.value(column).isNull() ? 0 : 1;
        rows.close();
        tx.commit();
    }
    return values;
}

struct Measured
{
    std::vector<double> whole, form, sql, pdf;
    int pages = 0;
    int queries = 0;
    std::int64_t values = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // Fonts for the PDF; no window is shown, so a machine without a display runs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    QStringList only;
    if (const qsizetype at = args.indexOf(QStringLiteral("--only")); at > 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "usage: %s\n", Usage);
            return 2;
        }
        only = args[at + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        args.remove(at, 2);
    }
    bench::BenchOptions options;
    options.rounds = 5;
    if (!options.parse(args, Usage))
        return 2;
    report::registerBundledFonts();

    const bench::BenchExercise benchExercise(options.dir);
    QTemporaryDir output; // the PDFs written by the runs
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
    std::printf("exercise: %s (%d; %lld commitments, %lld ledger entries), %d rounds after one "
                "warm-up\n",
                qPrintable(dir), exercise,
                static_cast<long long>(
                    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt64()),
                static_cast<long long>(
                    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt64()),
                options.rounds);
    std::fflush(stdout);

    double worst = 0;
    QString worstName;
    for (const QString &form : registry.formNames()) {
        const std::optional<runs::EntrySpec> definition = entryOf(form, exercise);
        if (!definition || !selected(only, form, *definition))
            continue;
        runs::RunRequest request;
        request.entry = definition->index;
        request.startText = QStringLiteral("01/01/%1").arg(exercise);
        request.endText = QStringLiteral("31/12/%1").arg(exercise);
        runs::RunOutcome outcome = runs::RunOutcome::Printed;
        std::optional<RunContext> run = runner.prepare(request, &outcome);
        if (!run) {
            std::printf("%-12s %-26s refused before computing\n", qPrintable(definition->code),
                        qPrintable(form));
            continue;
        }
        const runs::Clauses clauses = runs::buildClauses(*definition, scope);
        run->VarFILTROR = clauses.VarFILTROR;
        run->VarFILTROD = clauses.VarFILTROD;
        run->Tipo = scope.Tipo();
        run->options = runner.answerOptions(*definition, *run, ui.answers());

        const QString pdf = QDir(output.path()).filePath(form + QStringLiteral(".pdf"));
        const QString straight = QDir(output.path()).filePath(form + QStringLiteral("-floor.pdf"));
        Measured m;
        for (int round = 0; round <= options.rounds; ++round) {
            std::unique_ptr<Statement> statement;
            double formMs = 0;
            const double wholeMs = millis([&] {
                formMs = millis([&] { statement = registry.create(form, dm, *run, ui); });
                QString error;
                if (!report::exportPdf(statement->report(), pdf, &error))
                    throw std::runtime_error(error.toStdString());
            });
            const QList<StatementQuery> queries = statement->queries();
            const std::vector<report::Page> pages = statement->report().pages();
            const double sqlMs = millis([&] { m.values = runQueries(connection, queries); });
            const double pdfMs = millis([&] { bench::drawPagesStraight(pages, straight); });
            if (round == 0) {
                m.pages = int(pages.size());
                m.queries = int(queries.size());
                continue; // warm-up
            }
            m.whole.push_back(wholeMs);
            m.form.push_back(formMs);
            m.sql.push_back(sqlMs);
            m.pdf.push_back(pdfMs);
        }
        const double whole = median(m.whole), sql = median(m.sql), pdfMs = median(m.pdf);
        const double ratio = whole / (sql + pdfMs);
        std::printf("%-12s %-26s whole %8.1f ms (form %.1f) | floor %8.1f ms (sql %.1f, "
                    "%d queries, %lld values; pdf %.1f, %d pages) | vs_floor %.2f%s\n",
                    qPrintable(definition->code), qPrintable(form), whole, median(m.form),
                    sql + pdfMs, sql, m.queries, static_cast<long long>(m.values), pdfMs, m.pages,
                    ratio, m.queries == 0 ? " (reports no queries)" : "");
        std::fflush(stdout);
        if (ratio > worst) {
            worst = ratio;
            worstName = form;
        }
    }
    if (quiet)
        std::fclose(quiet);
    if (worstName.isEmpty()) {
        std::fprintf(stderr, "no registered statement matched\n");
        return 1;
    }
    std::printf("worst: %s\n", qPrintable(worstName));
    std::printf("worst_vs_floor: %.2f\n", worst);
    return 0;
}

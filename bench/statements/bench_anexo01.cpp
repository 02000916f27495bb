// tessela-bench-anexo01 [--dir EXERCISE] [--rounds N]
//
// Anexo 01 (revenue and expenditure by economic category) on a large exercise (the L demo,
// generated in a temporary folder unless --dir names an exercise folder holding VELQ.INI),
// measured side by side with Firebird alone executing the statement's queries:
//   - whole run: the form (the exercise read, the intra-budgetary RECTAB headings, the revenue
//     from RECEITA_NIVEL and the commitments of DESPES into their datasets, the four totals, the
//     balancing rows, the order), the layout of its pages (two passes: the page count prints)
//     and the PDF file;
//   - Firebird alone: the same SQL on the same connection: the exercise read, the two RECTAB
//     inserts in one transaction and the two queries, every value fetched.
// After a warm-up round, each round runs both; the figures are medians over the rounds. The
// last line is anexo01_vs_sql (whole run / Firebird alone).

#include "anexo01queries.h"
#include "benchkit.h"
#include "connection.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "fonts.h"
#include "intrabudget.h"
#include "pdfexport.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statement.h"
#include "transaction.h"
#include "uanexo01.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessela;
using tessela::bench::median;
using tessela::bench::millis;

namespace {

// The statement's SQL as the form runs it, executed bare.
std::int64_t runQueries(sql::Connection &c, int exercise, QDate dataFim)
{
    std::int64_t values = 0;
    c.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
    insertIntraBudgetTitles(c); // two INSERT ... SELECT in one transaction
    for (const budget::Anexo01Query &q : {budget::queryAtivo(exercise, dataFim, QString()),
                                          budget::queryPassivo(dataFim, QString())}) {
        sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
        sql::ResultSet rs = c.prepare(tx, q.text).open(tx, q.params);
        while (rs.next())
            for (int i = 0; i < rs.columnCount(); ++i)
                values += rs.value(i).isNull() ? 0 : 1;
        rs.close();
        tx.commit();
    }
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts for the PDF; no window is shown, so a machine without a display runs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bench::BenchOptions options;
    options.rounds = 7;
    if (!options.parse(args, "tessela-bench-anexo01 [--dir EXERCISE] [--rounds N]"))
        return 2;
    const int rounds = options.rounds;
    report::registerBundledFonts();

    const bench::BenchExercise benchExercise(options.dir);
    QTemporaryDir output; // the PDFs written by the runs
    const QString dir = benchExercise.folder();

    Tdm dm(DataModuleSettings::fromEnvironment(dir + QLatin1Char('/')));
    sql::Connection &c = dm.Conexao();
    const int exercise
        = c.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
    const QDate dataFim(exercise, 12, 31);
    RunContext run;
    run.entry = 0;
    run.ANOATU = QString::number(exercise);
    run.DataINI = QStringLiteral("01.01.") + run.ANOATU;
    run.DataFIM = QStringLiteral("31.12.") + run.ANOATU;
    run.DATA_FIM = QStringLiteral("31/12/") + run.ANOATU;
    run.Tipo = QStringLiteral("CONSOLIDADO");
    const QString pdf = output.path() + QStringLiteral("/BAL_ANX01.pdf");
    std::printf(
        "exercise: %s (%lld commitments, %lld revenue lines, %lld collections)\n", qPrintable(dir),
        static_cast<long long>(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt64()),
        static_cast<long long>(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RECDIS")).toInt64()),
        static_cast<long long>(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RECLAN")).toInt64()));
    std::fflush(stdout);

    std::vector<double> whole, compute, pages, sqlAlone;
    int pageCount = 0;
    std::int64_t values = 0;
    for (int r = 0; r <= rounds; ++r) {
        double f = 0, p = 0;
        const double w = millis([&] {
            ScriptedInteraction ui;
            std::unique_ptr<TFrmAnexo01> form;
            f = millis([&] { form = std::make_unique<TFrmAnexo01>(dm, run, ui); });
            p = millis([&] {
                QString error;
                if (!report::exportPdf(form->report(), pdf, &error))
                    throw std::runtime_error(error.toStdString());
            });
            if (r == 0)
                pageCount = form->report().countPages();
        });
        const double s = millis([&] { values = runQueries(c, exercise, dataFim); });
        std::printf(
            "round %d%s: whole %.1f ms (form %.1f, layout and PDF %.1f), Firebird alone %.1f ms\n",
            r, r == 0 ? " (warm-up)" : "", w, f, p, s);
        std::fflush(stdout);
        if (r == 0)
            continue;
        whole.push_back(w);
        compute.push_back(f);
        pages.push_back(p);
        sqlAlone.push_back(s);
    }

    const double w = median(whole), s = median(sqlAlone);
    std::printf("pages: %d\n", pageCount);
    std::printf("values_fetched: %lld\n", static_cast<long long>(values));
    std::printf("rounds: %d after one warm-up\n", rounds);
    std::printf("form_ms: %.2f\n", median(compute));
    std::printf("layout_and_pdf_ms: %.2f\n", median(pages));
    std::printf("whole_run_ms: %.2f\n", w);
    std::printf("sql_alone_ms: %.2f\n", s);
    std::printf("form_vs_sql: %.2f\n", median(compute) / s);
    std::printf("anexo01_vs_sql: %.2f\n", w / s);
    return 0;
}

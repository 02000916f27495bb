// tessela-bench-anexo12 [--dir EXERCISE] [--rounds N]
//
// The budget balance of the 2009 model (Anexo 12) on a large exercise (the L demo, generated in a
// temporary folder unless --dir names an exercise folder holding VELQ.INI), measured side by side
// with Firebird alone executing the statement's queries:
//   - whole run: the form (intra-budgetary titles, the questions answered by a script, both
//     sides from CONPLA with the updated forecast from RECALP, the balancing lines), the layout
//     of its pages (two passes: the page count prints) and the PDF file;
//   - Firebird alone: the same SQL on the same connection: the ledger closing read by the
//     forecast filter, the two RECTAB inserts in one transaction and the three queries (revenue,
//     forecast alterations, expenditure), every row fetched.
// After a warm-up round, each round runs both; the figures are medians over the rounds. The
// statement reads only the chart of accounts (a few hundred rows whatever the size), so the
// fixed cost of writing the PDF weighs most; form_vs_sql gives the computation alone. The last
// line is anexo12_vs_sql (whole run / Firebird alone).

#include "balancolines.h"
#include "benchkit.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "fonts.h"
#include "intrabudget.h"
#include "pdfexport.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "statement.h"
#include "transaction.h"
#include "ubalancoorcamentario.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessela;
using tessela::bench::median;
using tessela::bench::millis;

namespace {

// The statement's SQL as the form runs it, executed bare: the forecast filter (it reads the
// ledger closing), the intra-budgetary titles, the three queries with every row fetched.
std::int64_t runQueries(sql::Connection &c, ConsolidationScope &scope)
{
    std::int64_t values = 0;
    const QString filtro = scope.MontaFiltro(QStringLiteral("RECDIS"), QStringLiteral("RECDIS"),
                                             QStringLiteral("RECDIS"),
                                             QStringLiteral("RECALP.DTLAN"), QStringLiteral("AND"));
    insertIntraBudgetTitles(c); // two INSERT ... SELECT in one transaction
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    for (const QString &text :
         {balance::receitaSql(false), balance::alteracoesSql(filtro), balance::despesaSql(false)}) {
        sql::ResultSet rs = c.prepare(tx, text).open(tx);
        while (rs.next())
            for (int i = 0; i < rs.columnCount(); ++i)
                values += rs.value(i).isNull() ? 0 : 1;
    }
    tx.commit();
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts for the PDF; no window is shown, so a machine without a display runs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the PDF
    const QStringList args = QCoreApplication::arguments();
    bench::BenchOptions options;
    options.rounds = 15;
    if (!options.parse(args, "tessela-bench-anexo12 [--dir EXERCISE] [--rounds N]"))
        return 2;
    const int rounds = options.rounds;
    report::registerBundledFonts();

    const bench::BenchExercise benchExercise(options.dir);
    QTemporaryDir output; // the PDFs written by the runs
    const QString dir = benchExercise.folder();

    Tdm dm(DataModuleSettings::fromEnvironment(dir + QLatin1Char('/')));
    ConsolidationContext context;
    ConsolidationScope scope(dm.Conexao(), context);
    scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QString(),
                      QStringLiteral("WHERE"));
    RunContext run;
    run.entry = 12;
    run.ANOATU = QString::number(scope.exercise());
    run.DATA_FIM = QStringLiteral("31/12/") + run.ANOATU;
    run.Tipo = scope.Tipo();
    run.scope = &scope;
    const QString pdf = output.path() + QStringLiteral("/BAL_ANX12.pdf");
    std::printf("exercise: %s (%lld ledger entries, %lld chart accounts, caption %s)\n",
                qPrintable(dir),
                static_cast<long long>(
                    dm.Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt64()),
                static_cast<long long>(
                    dm.Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA")).toInt64()),
                qPrintable(run.Tipo));

    std::vector<double> whole, compute, pages, sqlAlone;
    int pageCount = 0;
    std::int64_t values = 0;
    for (int r = 0; r <= rounds; ++r) {
        double c = 0, p = 0;
        const double w = millis([&] {
            ScriptedInteraction ui;
            if (run.Tipo != QLatin1String("CONSOLIDADO"))
                ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Yes);
            ui.expectMessage(QStringLiteral("Previsão de receita?"), DialogButton::No); // updated
            std::unique_ptr<TFrmBalancoOrcamentario> form;
            c = millis([&] { form = std::make_unique<TFrmBalancoOrcamentario>(dm, run, ui); });
            p = millis([&] {
                QString error;
                if (!report::exportPdf(form->report(), pdf, &error))
                    throw std::runtime_error(error.toStdString());
            });
            if (r == 0)
                pageCount = form->report().countPages();
        });
        const double s = millis([&] { values = runQueries(dm.Conexao(), scope); });
        if (r == 0)
            continue; // warm-up
        whole.push_back(w);
        compute.push_back(c);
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
    std::printf("anexo12_vs_sql: %.2f\n", w / s);
    return 0;
}

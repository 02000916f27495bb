// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-restos [--dir EXERCISE] [--rounds N]
//
// The restos a pagar computation on a large exercise (the L demo, generated in a temporary folder
// unless --dir names an exercise folder holding VELQ.INI), measured side by side with:
//   - the four passes of the generation as bare INSERT ... SELECT statements (deletion and passes
//     in one transaction, nothing else: no schema check, no inscription, no summary);
//   - the row-by-row method: every row appended to an in-memory dataset, the state-audit codes
//     looked up by a query per row, then the dataset applied in one transaction;
//   - the one read no method avoids: Firebird alone reading CALCULA_APAGAR once (every row
//     counted on the server);
//   - the register of every resto (selection 1, by name) to PDF against its floor: Firebird
//     alone running the register's queries plus the same pages drawn straight into QPdfWriter.
// Each round runs them one after the other; the figures are medians over the rounds. The last
// lines are vs_bare_sql (whole computation / bare passes), speedup_vs_row_by_row,
// vs_procedure_read (whole computation / the procedure's read) and register_vs_floor.

#include "benchkit.h"
#include "connection.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "fonts.h"
#include "interaction.h"
#include "pdfexport.h"
#include "preparedstatement.h"
#include "rawpdf.h"
#include "report.h"
#include "restosprinting.h"
#include "restosvinc.h"
#include "rowbyrow.h"
#include "transaction.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessela;
using tessela::bench::median;
using tessela::bench::seconds;

namespace {

// Answers every message with its default button and shows nothing.
class SilentInteraction : public Interaction
{
public:
    DialogButton message(const MessageRequest &r) override
    {
        return r.buttons.value(0, DialogButton::Ok);
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
    int chooseRow(const ListRequest &) override { return -1; }
};

std::int64_t frespaRows(sql::Connection &c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM FRESPA")).toInt64();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    report::registerBundledFonts();
    QTemporaryDir output;
    const QStringList args = QCoreApplication::arguments();
    bench::BenchOptions options;
    options.rounds = 1;
    if (!options.parse(args, "tessela-bench-restos [--dir EXERCISE] [--rounds N]"))
        return 2;
    const int rounds = options.rounds;

    const bench::BenchExercise benchExercise(options.dir);
    const QString dir = benchExercise.folder();

    Tdm dm(DataModuleSettings::fromEnvironment(dir + QLatin1Char('/')));
    SilentInteraction ui;
    restos::RestosVinc computation(dm, ui);
    sql::Connection &ant = dm.ConexaoAnt();
    std::printf("exercise: %s (%lld commitments)\n", qPrintable(dir),
                static_cast<long long>(
                    ant.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NULL"))
                        .toInt64()));

    std::vector<double> whole, bare, rowByRow, procedure, links, summary, registerPdf,
        registerFloor;
    int registerPages = 0;
    std::int64_t rows = 0;
    for (int r = 0; r < rounds; ++r) {
        whole.push_back(seconds([&] {
            if (!computation.apurar())
                throw std::runtime_error("the computation failed");
        }));
        rows = frespaRows(ant);
        const restos::GenerationResult &g = computation.lastGeneration();
        const restos::FrespaPasses passes(g.options);
        bare.push_back(seconds([&] {
            sql::Transaction tx(ant);
            ant.execute(tx, QStringLiteral("DELETE FROM FRESPA"));
            for (restos::Pass pass : restos::AllPasses)
                ant.execute(tx, passes.insert(pass), {QDate(g.exercise, 12, 31)});
            tx.commit();
        }));
        const std::int64_t bareRows = frespaRows(ant);
        std::int64_t written = 0;
        rowByRow.push_back(
            seconds([&] { written = bench::generateRowByRow(ant, g.options, g.exercise); }));
        if (bareRows != rows || written != rows) {
            std::fprintf(stderr,
                         "row counts differ: computation %lld, bare %lld, row by row %lld\n",
                         static_cast<long long>(rows), static_cast<long long>(bareRows),
                         static_cast<long long>(written));
            return 1;
        }
        // Back to the computation's own FRESPA for the rest of the round.
        if (!computation.Gera_FRESPA() || !computation.Processa_Restos())
            throw std::runtime_error("the computation failed");
        procedure.push_back(seconds([&] {
            ant.scalar(QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR(?)"),
                       {QDate(g.exercise, 12, 31)});
        }));
        links.push_back(seconds([&] { computation.openFonte(); }));
        summary.push_back(seconds([&] { computation.recomputeSummary(); }));

        // The register of every resto to PDF, and its floor.
        restos::RestosPrinting printing(dm, ui);
        const QString pdf = QDir(output.path()).filePath(QStringLiteral("registro.pdf"));
        printing.setPreview([&](report::Report &report) {
            QString error;
            if (!report::exportPdf(report, pdf, &error))
                throw std::runtime_error(error.toStdString());
        });
        restos::RegisterRequest request;
        request.entry = 1;
        registerPdf.push_back(seconds([&] { printing.printRegister(request); }));
        const std::vector<report::Page> pages = printing.relatorio().pages();
        registerPages = int(pages.size());
        registerFloor.push_back(seconds([&] {
            for (const restos::RegisterQuery &q : printing.queries()) {
                sql::Transaction tx(ant, sql::Transaction::Access::ReadOnly);
                sql::ResultSet rows = ant.prepare(tx, q.text).open(tx, q.params);
                while (rows.next())
                    for (int column = 0; column < rows.columnCount(); ++column)
                        rows.value(column);
                rows.close();
                tx.commit();
            }
            bench::drawPagesStraight(pages,
                                     QDir(output.path()).filePath(QStringLiteral("floor.pdf")));
        }));
        std::printf("round %d: whole %.2f s (links %.2f s, summary %.2f s), bare passes %.2f s, "
                    "row by row %.2f s, procedure read %.2f s, register %.2f s (floor %.2f s, %d "
                    "pages)\n",
                    r + 1, whole.back(), links.back(), summary.back(), bare.back(), rowByRow.back(),
                    procedure.back(), registerPdf.back(), registerFloor.back(), registerPages);
        std::fflush(stdout);
    }

    const double w = median(whole), b = median(bare), rr = median(rowByRow);
    std::printf("frespa_rows: %lld\n", static_cast<long long>(rows));
    std::printf("rounds: %d (no warm-up round: one round of the three takes minutes on L)\n",
                rounds);
    std::printf("whole_computation_s: %.3f\n", w);
    std::printf("bare_insert_select_s: %.3f\n", b);
    std::printf("row_by_row_s: %.3f\n", rr);
    const double p = median(procedure);
    std::printf("procedure_read_s: %.3f\n", p);
    std::printf("links_s: %.3f\n", median(links));
    std::printf("summary_s: %.3f\n", median(summary));
    std::printf("register_pdf_s: %.3f (%d pages)\n", median(registerPdf), registerPages);
    std::printf("register_floor_s: %.3f\n", median(registerFloor));
    std::printf("vs_bare_sql: %.2f\n", w / b);
    std::printf("speedup_vs_row_by_row: %.2f\n", rr / w);
    std::printf("vs_procedure_read: %.2f\n", w / p);
    std::printf("register_vs_floor: %.2f\n", median(registerPdf) / median(registerFloor));
    return 0;
}

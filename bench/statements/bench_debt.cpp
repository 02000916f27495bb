// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-debt [--dir EXERCISE] [--rounds N]
//
// The debt statements (Anexo 16 and Anexo 17) on a large exercise (the L demo, generated in a
// temporary folder unless --dir names an exercise folder holding VELQ.INI), each button measured
// side by side with its floor:
//   - "Recalcular": the working table computed from the ledger and its file replaced, against
//     Firebird alone running the queries the computation ran (the closing and the one ledger
//     scan), every row fetched;
//   - "Visualizar" to PDF: the working file loaded, the closing filter, the heading titles, the
//     pages laid out and written, against Firebird alone running the print's queries plus the
//     same pages written straight into a PDF.
// After a warm-up round the figures are medians over the rounds. The last line is
// worst_vs_floor, the worst of the four ratios. The working files go to the exercise's data
// folder, as the program writes them.

#include "benchkit.h"
#include "connection.h"
#include "datamodule.h"
#include "fonts.h"
#include "pdfexport.h"
#include "preparedstatement.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "transaction.h"
#include "uanexo16.h"
#include "uanexo17.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace tessela;
using tessela::bench::median;
using tessela::bench::millis;

namespace {

// The queries run bare on the connection, every value fetched; returns the non-null values.
std::int64_t runBare(sql::Connection &c, const QList<StatementQuery> &queries)
{
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    std::int64_t values = 0;
    for (const StatementQuery &q : queries) {
        sql::ResultSet rs = c.prepare(tx, q.text).open(tx, q.params);
        while (rs.next())
            for (int i = 0; i < rs.columnCount(); ++i)
                values += rs.value(i).isNull() ? 0 : 1;
    }
    tx.commit();
    return values;
}

struct Figures
{
    std::vector<double> compute, computeFloor, print, printFloor;
    int rows = 0;
    int pages = 0;
    std::int64_t values = 0; // fetched by the floors of one round
};

template <typename Form>
Figures measure(Tdm &dm, const RunContext &run, const QString &anexo, const QString &pdf,
                int rounds)
{
    Figures f;
    for (int r = 0; r <= rounds; ++r) {
        ScriptedInteraction ui;
        ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Yes,
                         QStringLiteral("Realmente deseja calcular o ") + anexo + QLatin1Char('?'))
            .expectMessage(QStringLiteral("Tessela"), DialogButton::Ok);
        Form form(dm, run, ui);
        const double c = millis([&] {
            if (!form.BtncalculaClick())
                throw std::runtime_error("the computation failed");
        });
        const QList<StatementQuery> computation = form.queries();
        std::int64_t values = 0;
        const double cf = millis([&] { values = runBare(dm.Conexao(), computation); });
        std::vector<report::Page> pages;
        const double p = millis([&] {
            if (!form.SpeedButton1Click())
                throw std::runtime_error("nothing printed");
            QString error;
            if (!report::exportPdf(form.report(), pdf, &error))
                throw std::runtime_error(error.toStdString());
        });
        const QList<StatementQuery> print = form.queries().mid(computation.size());
        pages = form.report().pages();
        const double pf = millis([&] {
            values += runBare(dm.Conexao(), print);
            QString error;
            if (!report::exportPdf(pages, pdf, &error))
                throw std::runtime_error(error.toStdString());
        });
        if (r == 0) {
            f.rows = form.CDSDIVIDA().recordCount();
            f.pages = int(pages.size());
            f.values = values;
            continue; // warm-up
        }
        f.compute.push_back(c);
        f.computeFloor.push_back(cf);
        f.print.push_back(p);
        f.printFloor.push_back(pf);
    }
    return f;
}

double printFigures(const char *name, const Figures &f)
{
    const double c = median(f.compute), cf = median(f.computeFloor);
    const double p = median(f.print), pf = median(f.printFloor);
    std::printf("%s: %d rows, %d pages, %lld values fetched by the floors\n", name, f.rows, f.pages,
                static_cast<long long>(f.values));
    std::printf("%s_recalcular_ms: %.2f (floor %.2f, ratio %.2f)\n", name, c, cf, c / cf);
    std::printf("%s_visualizar_pdf_ms: %.2f (floor %.2f, ratio %.2f)\n", name, p, pf, p / pf);
    return std::max(c / cf, p / pf);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the PDF
    bench::BenchOptions options;
    options.rounds = 7;
    if (!options.parse(QCoreApplication::arguments(),
                       "tessela-bench-debt [--dir EXERCISE] [--rounds N]"))
        return 2;
    report::registerBundledFonts();
    const bench::BenchExercise exercise(options.dir);
    QTemporaryDir output;
    Tdm dm(DataModuleSettings::fromEnvironment(exercise.folder() + QLatin1Char('/')));
    RunContext run;
    run.ANOATU = dm.cli().Exercicio().trimmed();
    run.Tipo = QStringLiteral("CONSOLIDADO");
    std::printf("exercise: %s (%lld ledger entries)\n", qPrintable(exercise.folder()),
                static_cast<long long>(
                    dm.Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt64()));
    const double a16 = printFigures(
        "anexo16", measure<TFrmAnexo16>(dm, run, QStringLiteral("Anexo16"),
                                        output.filePath(QStringLiteral("16.pdf")), options.rounds));
    const double a17 = printFigures(
        "anexo17", measure<TFrmAnexo17>(dm, run, QStringLiteral("Anexo17"),
                                        output.filePath(QStringLiteral("17.pdf")), options.rounds));
    std::printf("rounds: %d after one warm-up\n", options.rounds);
    std::printf("worst_vs_floor: %.2f\n", std::max(a16, a17));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-anexo02 [--dir EXERCISE] [--rounds N]
//
// Anexos 02A to 02E on a large exercise (the L demo, generated in a temporary folder unless --dir
// names an exercise folder holding VELQ.INI), consolidated over the whole year.
//   - Each statement's whole run (the form computing its dataset, the layout of its pages and the
//     PDF file) against Firebird alone executing the SELECTs the form ran (queries()), every value
//     fetched: <name>_vs_sql.
//   - The names of 02E's rows read through the cache keyed by code against one look-up per name
//     and row (a prepared single-row query per name and row), side by side on the same
//     connection; both give the same names (checked in the warm-up round):
//     anexo02e_cache_speedup (per row / cached), the last line.
// After a warm-up round the figures are medians over the rounds.

#include "anexo02despesadata.h"
#include "benchkit.h"
#include "connection.h"
#include "datamodule.h"
#include "dataset.h"
#include "fonts.h"
#include "pdfexport.h"
#include "preparedstatement.h"
#include "report.h"
#include "scriptedinteraction.h"
#include "transaction.h"
#include "uanexo02a.h"
#include "uanexo02despesa.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace tessela;
using tessela::bench::median;
using tessela::bench::millis;

namespace {

// The statement's SELECTs run bare, every value fetched.
std::int64_t runBare(sql::Connection &c, const QList<StatementQuery> &queries)
{
    std::int64_t values = 0;
    for (const StatementQuery &q : queries) {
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

using Factory = std::function<std::unique_ptr<Statement>(Tdm &, const RunContext &)>;

template <typename Form>
Factory factory()
{
    return [](Tdm &dm, const RunContext &run) -> std::unique_ptr<Statement> {
        ScriptedInteraction ui;
        return std::make_unique<Form>(dm, run, ui);
    };
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::BenchOptions options;
    options.rounds = 5;
    if (!options.parse(QCoreApplication::arguments(),
                       "tessela-bench-anexo02 [--dir EXERCISE] [--rounds N]"))
        return 2;
    report::registerBundledFonts();
    const bench::BenchExercise exercise(options.dir);
    QTemporaryDir output;
    Tdm dm(DataModuleSettings::fromEnvironment(exercise.folder() + QLatin1Char('/')));
    sql::Connection &c = dm.Conexao();
    const QString year
        = c.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
    RunContext run;
    run.setDates(year.toInt(), QDate(year.toInt(), 12, 31));
    run.Tipo = QStringLiteral("CONSOLIDADO");
    const QString VarFILTROD
        = QStringLiteral(" AND DESPES.DATAE<='31.12.") + year + QLatin1Char('\'');
    std::printf(
        "exercise: %s (%lld commitments)\n", qPrintable(exercise.folder()),
        static_cast<long long>(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt64()));
    std::fflush(stdout);

    const struct
    {
        const char *name;
        int entry;
        Factory create;
    } statements[] = {{"anexo02a", 1, factory<TFrmAnexo02A>()},
                      {"anexo02b", 2, factory<TFrmAnexo02B>()},
                      {"anexo02c", 3, factory<TFrmAnexo02C>()},
                      {"anexo02d", 4, factory<TFrmAnexo02D>()},
                      {"anexo02e", 5, factory<TFrmAnexo02E>()}};
    for (const auto &s : statements) {
        RunContext r = run;
        r.entry = s.entry;
        r.VarFILTROD = s.entry == 1 ? QString() : VarFILTROD;
        std::vector<double> whole, bare;
        int pages = 0;
        for (int round = 0; round <= options.rounds; ++round) {
            QList<StatementQuery> queries;
            const double w = millis([&] {
                const std::unique_ptr<Statement> form = s.create(dm, r);
                QString error;
                if (!report::exportPdf(form->report(), output.path() + QStringLiteral("/x.pdf"),
                                       &error))
                    throw std::runtime_error(error.toStdString());
                queries = form->queries();
                if (round == 0)
                    pages = form->report().countPages();
            });
            const double b = millis([&] { runBare(c, queries); });
            if (round == 0)
                continue;
            whole.push_back(w);
            bare.push_back(b);
        }
        std::printf("%s: %d pages, whole run %.1f ms, Firebird alone %.1f ms\n", s.name, pages,
                    median(whole), median(bare));
        std::printf("%s_vs_sql: %.2f\n", s.name, median(whole) / median(bare));
        std::fflush(stdout);
    }

    const QString RD = dm.RD(QStringLiteral("DESPES"));
    RunContext r = run;
    r.entry = 5;
    r.VarFILTROD = VarFILTROD;
    std::vector<double> cached, perRow;
    int rows = 0, cachedLookups = 0, perRowLookups = 0;
    for (int round = 0; round <= options.rounds; ++round) {
        ScriptedInteraction ui;
        std::unique_ptr<TFrmAnexo02E> form;
        const double withCache = millis([&] { form = std::make_unique<TFrmAnexo02E>(dm, r, ui); });
        auto names = std::make_shared<budget::ClassificationNames>(
            c, budget::ClassificationNames::Mode::PerRow);
        DataSet plain(QStringLiteral("QUERY10"));
        const double withoutCache = millis([&] {
            budget::fillAnexo02Despesa(c, budget::Anexo02Despesa::E, RD, r.VarFILTROD, names,
                                       plain);
            names->release();
        });
        rows = form->dataSet().recordCount();
        cachedLookups = form->nameLookups();
        perRowLookups = names->lookups();
        if (round == 0) {
            if (plain.recordCount() != rows)
                throw std::runtime_error("the two fills differ in rows");
            for (int i = 0; i < rows; ++i)
                for (const QString &f : budget::nameFields(budget::Anexo02Despesa::E))
                    if (plain.recordAt(i).value(f).toString()
                        != form->dataSet().recordAt(i).value(f).toString())
                        throw std::runtime_error("the two fills differ in a name");
            continue;
        }
        cached.push_back(withCache);
        perRow.push_back(withoutCache);
    }
    const double a = median(cached), b = median(perRow);
    std::printf("anexo02e rows: %d, look-ups cached %d, per row %d\n", rows, cachedLookups,
                perRowLookups);
    std::printf("rounds: %d after one warm-up\n", options.rounds);
    std::printf("anexo02e_cached_ms: %.2f\n", a);
    std::printf("anexo02e_per_row_ms: %.2f\n", b);
    std::printf("anexo02e_cache_speedup: %.2f\n", b / a);
    return 0;
}

// tessela-bench-restos [--dir EXERCISE] [--rounds N]
//
// The restos a pagar computation on a large exercise (the L demo, generated in a temporary folder
// unless --dir names an exercise folder holding VELQ.INI), measured side by side with:
//   - the four passes of the generation as bare INSERT ... SELECT statements (deletion and passes
//     in one transaction, nothing else: no schema check, no inscription, no summary);
//   - the row-by-row method: every row appended to an in-memory dataset, the state-audit codes
//     looked up by a query per row, then the dataset applied in one transaction.
// Each round runs the three one after the other; the figures are medians over the rounds. The last
// two lines are vs_bare_sql (whole computation / bare passes) and speedup_vs_row_by_row.

#include "benchkit.h"
#include "connection.h"
#include "datamodule.h"
#include "demoexercise.h"
#include "interaction.h"
#include "restosvinc.h"
#include "rowbyrow.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QDate>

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
    QCoreApplication app(argc, argv);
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

    std::vector<double> whole, bare, rowByRow;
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
        std::printf("round %d: whole %.2f s, bare passes %.2f s, row by row %.2f s\n", r + 1,
                    whole.back(), bare.back(), rowByRow.back());
        std::fflush(stdout);
    }

    const double w = median(whole), b = median(bare), rr = median(rowByRow);
    std::printf("frespa_rows: %lld\n", static_cast<long long>(rows));
    std::printf("rounds: %d (no warm-up round: one round of the three takes minutes on L)\n",
                rounds);
    std::printf("whole_computation_s: %.3f\n", w);
    std::printf("bare_insert_select_s: %.3f\n", b);
    std::printf("row_by_row_s: %.3f\n", rr);
    std::printf("vs_bare_sql: %.2f\n", w / b);
    std::printf("speedup_vs_row_by_row: %.2f\n", rr / w);
    return 0;
}

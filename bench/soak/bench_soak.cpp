// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-soak [--dir EXERCISE] [--rounds N]: the year-end package (every available
// statement for the consolidated scope and every entity, to PDF, on two connections) run N times
// (20 by default) in one process on the same data modules, as a desk left open all day runs it.
// Prints the resident memory after each run and, last, `rss_growth: G`, the growth of the
// resident memory from the second run to the last as a fraction of the second (the first run
// loads fonts, caches and the database's pages).

#include "availablestatements.h"
#include "batchanswers.h"
#include "benchkit.h"
#include "datamodule.h"
#include "fonts.h"
#include "statementform.h"
#include "statementspackage.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

using namespace tessela;

namespace {

// The resident set size of this process in megabytes.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(::getpagesize()) / 1048576.0
                             : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::BenchOptions options;
    options.rounds = 20;
    if (!options.parse(QCoreApplication::arguments(),
                       "tessela-bench-soak [--dir EXERCISE] [--rounds N]")
        || options.rounds < 2)
        return 2;
    report::registerBundledFonts();
    const bench::BenchExercise exercise(options.dir);

    std::vector<std::unique_ptr<Tdm>> modules;
    for (int i = 0; i < 2; ++i)
        modules.push_back(std::make_unique<Tdm>(
            DataModuleSettings::fromEnvironment(exercise.folder() + QLatin1Char('/'))));
    std::vector<Tdm *> connections;
    for (const auto &dm : modules)
        connections.push_back(dm.get());
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    std::FILE *quiet = std::fopen("/dev/null", "w");
    runs::BatchInteraction answers(quiet);

    std::vector<double> resident;
    for (int run = 1; run <= options.rounds; ++run) {
        QTemporaryDir out;
        runs::PackageOptions o;
        o.outDir = out.path();
        o.user = QStringLiteral("0001");
        int status = 0;
        const double s = bench::seconds(
            [&] { status = runs::runPackage(connections, registry, answers, o, quiet); });
        resident.push_back(residentMb());
        std::printf("run %d: %.2f s, status %d, rss_mb %.1f\n", run, s, status, resident.back());
        std::fflush(stdout);
    }
    std::fclose(quiet);
    std::printf("rss_run2_mb: %.1f\n", resident[1]);
    std::printf("rss_last_mb: %.1f\n", resident.back());
    std::printf("rss_growth: %.3f\n", (resident.back() - resident[1]) / resident[1]);
    return 0;
}

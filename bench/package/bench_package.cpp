// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-package [--dir EXERCISE] [--rounds N]: the year-end package (every available
// statement for the consolidated scope and every entity, to PDF) run on two connections at once
// against the same runs one after another on one connection. Prints the medians and, last,
// `package_vs_serial: R` (parallel time / serial time).

#include "availablestatements.h"
#include "batchanswers.h"
#include "benchkit.h"
#include "datamodule.h"
#include "fonts.h"
#include "statementform.h"
#include "statementspackage.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessela;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::BenchOptions options;
    options.rounds = 1;
    if (!options.parse(QCoreApplication::arguments(),
                       "tessela-bench-package [--dir EXERCISE] [--rounds N]"))
        return 2;
    report::registerBundledFonts();
    const bench::BenchExercise exercise(options.dir);

    std::vector<std::unique_ptr<Tdm>> modules;
    for (int i = 0; i < 2; ++i)
        modules.push_back(std::make_unique<Tdm>(
            DataModuleSettings::fromEnvironment(exercise.folder() + QLatin1Char('/'))));
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    std::FILE *quiet = std::fopen("/dev/null", "w");
    runs::BatchInteraction answers(quiet);

    const auto runWith = [&](int connections) {
        QTemporaryDir out;
        runs::PackageOptions o;
        o.outDir = out.path();
        o.user = QStringLiteral("0001");
        std::vector<Tdm *> chosen;
        for (int i = 0; i < connections; ++i)
            chosen.push_back(modules[std::size_t(i)].get());
        return bench::seconds([&] { runs::runPackage(chosen, registry, answers, o, quiet); });
    };

    runWith(2); // warm-up: the database's pages in the cache, the fonts loaded
    std::vector<double> serial, parallel;
    for (int r = 0; r < options.rounds; ++r) {
        serial.push_back(runWith(1));
        parallel.push_back(runWith(2));
    }
    const double s = bench::median(serial);
    const double p = bench::median(parallel);
    std::printf("serial_s: %.2f\n", s);
    std::printf("package_s: %.2f\n", p);
    std::printf("package_vs_serial: %.2f\n", p / s);
    std::fclose(quiet);
    return 0;
}

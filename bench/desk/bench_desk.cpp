// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-bench-desk [--dir EXERCISE]: the year-end desk window, offscreen, runs every statement
// of every scope (its "Gerar" on everything, two connections) into a temporary output folder,
// while a heartbeat timer on the window's event loop measures its own lateness: how long the
// window could not answer. Prints the statements run and failed, then `desk_s` and, last,
// `max_stall_ms` (the worst lateness of a 10 ms heartbeat).

#include "availablestatements.h"
#include "benchkit.h"
#include "datamodule.h"
#include "fonts.h"
#include "scriptedinteraction.h"
#include "statementform.h"
#include "yearenddeskwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace tessela;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchOptions options;
    options.rounds = 1;
    if (!options.parse(QCoreApplication::arguments(), "tessela-bench-desk [--dir EXERCISE]"))
        return 2;
    report::registerBundledFonts();
    const bench::BenchExercise exercise(options.dir);
    const QString folder = exercise.folder() + QLatin1Char('/');

    Tdm dm(DataModuleSettings::fromEnvironment(folder));
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    ScriptedInteraction ui; // the run asks nothing of the user
    QTemporaryDir out;
    desk::YearEndDeskWindow window(
        {dm,
         registry,
         ui,
         [folder] { return std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(folder)); },
         {QStringLiteral("0001"), {}, {}},
         out.path(),
         2});
    window.resize(1200, 800);
    window.show();
    window.matrix()->selectAll();
    // The window is laid out and drawn once, as it is before anyone can press "Gerar".
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();

    // The heartbeat: every 10 ms, how much later than due it fired.
    constexpr int Beat = 10;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worst = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    int stalls = 0; // beats more than 100 ms late, each listed with what was running
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 late = now - last - Beat;
        worst = std::max(worst, late);
        last = now;
        if (late > 100) {
            ++stalls;
            std::printf("stall: %lld ms at %.1f s (%s)\n", static_cast<long long>(late),
                        double(now) / 1000.0,
                        qPrintable(window.run().progress().running.join(QStringLiteral(", "))));
        }
    });

    QEventLoop loop;
    QObject::connect(&window.run(), &desk::DeskRun::finished, &loop, &QEventLoop::quit);
    clock.start();
    heartbeat.start(Beat);
    QElapsedTimer total;
    total.start();
    if (!window.generate())
        return 1;
    loop.exec();
    const double seconds = double(total.elapsed()) / 1000.0;
    heartbeat.stop();

    int failed = 0;
    for (int j = 0; j < int(window.desk().jobs().size()); ++j)
        if (window.desk().state(j).kind == desk::CellKind::Failed) {
            ++failed;
            std::printf("failed: %s: %s\n", qPrintable(window.desk().jobName(j)),
                        qPrintable(window.desk().state(j).why));
        }
    std::printf("statements: %d\n", int(window.desk().jobs().size()));
    std::printf("failed: %d\n", failed);
    std::printf("stalls_over_100ms: %d\n", stalls);
    std::printf("desk_s: %.2f\n", seconds);
    std::printf("max_stall_ms: %lld\n", static_cast<long long>(worst));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later

// From launch to the main window shown, on the demo S exercise (embedded), headless: starts the
// program several times and takes the time until it reports its window shown. Prints the median
// last as startup_s.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both programs are looked up two directories above this benchmark's own folder, under apps.
    const QString binDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../../apps");
    const QString tessela = binDir + QStringLiteral("/tessela/tessela");
    const QString demo = binDir + QStringLiteral("/tessela-demo/tessela-demo");
    int rounds = 7;
    // A non-numeric or zero argument parses to 0 and is raised to 1 round.
    if (argc > 1)
        rounds = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    QTemporaryDir dir;
    QProcess make;
    // Builds the size S demo exercise into a temporary folder that is removed when dir goes out of
    // scope, allowing up to five minutes.
    make.start(
        demo, {QStringLiteral("--dir"), dir.path(), QStringLiteral("--size"), QStringLiteral("S")});
    if (!make.waitForFinished(300000) || make.exitCode() != 0) {
        std::fprintf(stderr, "could not create the demo exercise: %s\n",
                     make.readAllStandardError().constData());
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString token
        = env.value(QStringLiteral("TESSELA_LAUNCH_TOKEN"), QStringLiteral("VELQ8MODULO"));

    std::vector<double> launchToShown, inProcess;
    // Runs rounds + 1 launches. total spans from start to process exit, so it includes shutdown,
    // while the program's own startup_s line fills inProcess; that prefix is 11 characters long
    // before the number.
    for (int round = 0; round <= rounds; ++round) { // round 0 warms the caches
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(tessela, {QStringLiteral("--config"), dir.path(), QStringLiteral("--console"),
                          QStringLiteral("--measure-startup"), token, QStringLiteral("0001")});
        // A launch that fails or exceeds 60 seconds aborts the whole benchmark.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "tessela did not start: %s\n",
                         p.readAllStandardError().constData());
            return 1;
        }
        const double total = double(t.nsecsElapsed()) / 1e9;
        const QByteArray out = p.readAllStandardOutput();
        const qsizetype at = out.indexOf("startup_s: ");
        if (round == 0)
            continue;
        launchToShown.push_back(total);
        // A run that prints no startup_s line adds nothing to inProcess, which may then be empty.
        if (at >= 0)
            inProcess.push_back(out.mid(at + 11).trimmed().toDouble());
    }
    // Takes the upper middle of an even count (four values give index 2) and 0.0 when empty.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::printf("rounds: %d\n", rounds);
    std::printf("main_to_shown_s: %.3f\n", median(inProcess));
    std::printf("startup_s: %.3f\n", median(launchToShown));
    return 0;
}

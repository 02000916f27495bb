// SPDX-License-Identifier: GPL-3.0-or-later

// Tessela: started by the suite's main module with the launch token, the user code and, as the
// fifth argument, "ANEXOS" to open the statement selection at once.

#include "application.h"
#include "consoleinteraction.h"
#include "datamodule.h"
#include "engine.h"
#include "launch.h"
#include "mainwindow.h"
#include "moduleini.h"
#include "pageviewreporter.h"
#include "qtinteraction.h"
#include "qttranslations.h"
#include "suitepaths.h"
#include "telemetry.h"
#include "termination.h"
#include "tfrmanexosbal.h"
#include "tfrmrestosvinc.h"
#include "unexpectederror.h"
#include "windowannouncer.h"
#include "windowplacement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

using namespace tessela;

namespace {

// The main window over the data module until the program is asked to end; the exit status.
int runMainWindow(Tdm &dm, Interaction &interaction, const QStringList &arguments,
                  const QString &configFolder, bool measure, const QString &screenshot,
                  int printEntry, bool computeRestos, const QElapsedTimer &sinceLaunch)
{
    // SIGTERM or SIGINT (a session manager at logout, a script): what runs is cancelled, every
    // event loop is left, and the program unwinds as on any end: open transactions roll back and
    // the connections detach.
    const termination::OnSignal stop([&dm](int signal) {
        dm.Conexao().cancelRunning();
        dm.ConexaoAnt().cancelRunning();
        QMetaObject::invokeMethod(
            qApp, [signal] { QCoreApplication::exit(128 + signal); }, Qt::QueuedConnection);
    });

    const LaunchArguments launch = LaunchArguments::parse(arguments);
    TFrmPrincipalTessela window(dm, interaction, launch,
                                ModuleIni::forProgram(SuiteEnvironment::current()));
    if (!window.tokenAccepted())
        return 2;
    window.setModuleOpener([configFolder] {
        return std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(configFolder));
    });

    // Usage telemetry: a page view when a window of the common form base is shown, sent only when
    // the installation names a measurement id and a service address (both empty by default).
    const TelemetrySettings telemetrySettings = TelemetrySettings::fromEnvironment();
    TelemetryProfile telemetryProfile;
    telemetryProfile.userId = launch.user;
    telemetryProfile.appVersion = QApplication::applicationVersion();
    while (telemetryProfile.appVersion.count(QLatin1Char('.')) < 3)
        telemetryProfile.appVersion += QStringLiteral(".0");
    if (!telemetrySettings.measurementId.isEmpty())
        readAnalyticsSection(QDir(configFolder).filePath(QStringLiteral("VELQ.INI")),
                             dm.cli().CIDADE(), dm.cli().Estado(), telemetryProfile);
    TelemetryClient telemetry(telemetrySettings, telemetryProfile);
    PageViewReporter pageViews(telemetry, PageViewReporter::formBaseWindows());
    qApp->installEventFilter(&pageViews);
    // Every window opens where its user left it, in the user's copy of Tessela.ini.
    ModuleIni placesIni = ModuleIni::forProgram(SuiteEnvironment::current());
    QString placesPrefix;
    for (const QChar c : launch.user)
        if (c.isLetterOrNumber())
            placesPrefix += c;
    placesPrefix += QLatin1Char('.');
    WindowPlacement placement(
        [&placesIni, &placesPrefix](const QString &key) {
            return placesIni.readString(QStringLiteral("JANELAS"), placesPrefix + key);
        },
        [&placesIni, &placesPrefix](const QString &key, const QString &value) {
            try {
                placesIni.writeString(QStringLiteral("JANELAS"), placesPrefix + key, value);
            } catch (const std::exception &) {
                // A folder that cannot be written only forgets where the window was.
            }
        });
    qApp->installEventFilter(&placement);
    window.showMaximized();
    if (measure) {
        QTimer::singleShot(0, &window, [&] {
            std::printf("startup_s: %.3f\n", double(sinceLaunch.nsecsElapsed()) / 1e9);
            QApplication::quit();
        });
    }
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(200, &window, [&] {
            window.grab().save(screenshot);
            QApplication::quit();
        });
    }
    if (printEntry >= 0) {
        QTimer::singleShot(0, &window, [&window, printEntry] {
            window.Relatorios();
            if (auto *anexos = window.findChild<runs::TFrmAnexosBal *>()) {
                std::fprintf(stderr, "Tessela: imprimindo o item %d\n", printEntry);
                anexos->pickEntry(printEntry);
                anexos->Imprimir();
            }
        });
    }
    if (computeRestos) {
        QTimer::singleShot(0, &window, [&window] {
            window.RestosaPagar();
            auto *area = window.findChild<restos::TFrmRestosVinc *>();
            if (area && area->startComputation())
                std::fprintf(stderr, "Tessela: apurando os restos a pagar\n");
        });
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    // Dates in Brazilian Portuguese in every window, Qt's own dialogs included.
    useBrazilianLocale();
    TesselaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessela"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessela"));
    QApplication::setApplicationVersion(QStringLiteral(TESSELA_VERSION));
    // The standard buttons and dialogs in Portuguese where the module does not label them.
    installQtTranslations(app);
    // --measure-startup: leave as soon as the main window is shown and print the time it took.
    // --console: messages go to the standard error output, answered with their default button
    // (for runs without anyone at the screen).
    QStringList arguments = QCoreApplication::arguments();
    const bool measure = arguments.removeAll(QStringLiteral("--measure-startup")) > 0;
    const bool console = arguments.removeAll(QStringLiteral("--console")) > 0;
    QtInteraction qtInteraction;
    ConsoleInteraction consoleInteraction;
    Interaction &interaction
        = console ? static_cast<Interaction &>(consoleInteraction) : qtInteraction;
    app.setInteraction(&interaction);
    // --config FOLDER: the folder that holds VELQ.INI (instead of the configuration rules).
    // --screenshot FILE: save a picture of the main window once shown, then leave.
    QString screenshot;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
        at > 0 && at + 1 < arguments.size()) {
        screenshot = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    // --imprimir N: once the main window shows, runs entry N of the statement selection to its
    // preview, as its "Imprimir" does. --apurar-restos: opens the restos window and starts the
    // computation. With --console, every window the program opens is named on the standard error
    // output, so that a script knows where the program is.
    int printEntry = -1;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--imprimir"));
        at > 0 && at + 1 < arguments.size()) {
        printEntry = arguments.at(at + 1).toInt();
        arguments.remove(at, 2);
    }
    const bool computeRestos = arguments.removeAll(QStringLiteral("--apurar-restos")) > 0;
    WindowAnnouncer announcer(stderr);
    if (console)
        app.installEventFilter(&announcer);
    QString configFolder;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--config"));
        at > 0 && at + 1 < arguments.size()) {
        configFolder = arguments.at(at + 1);
        if (!configFolder.endsWith(QLatin1Char('/')))
            configFolder += QLatin1Char('/');
        arguments.remove(at, 2);
    }
    if (configFolder.isEmpty())
        configFolder = PastaConfiguracao(SuiteEnvironment::current(), QStringLiteral("VELQ.INI"));

    std::unique_ptr<Tdm> dm;
    try {
        dm = std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(configFolder));
    } catch (const StartupError &e) {
        interaction.error(e.title(), e.text());
        return 1;
    } catch (const std::exception &e) {
        interaction.error(QStringLiteral("Erro na Base de Dados"), errorTextForUser(e));
        return 1;
    }

    const int status = runMainWindow(*dm, interaction, arguments, configFolder, measure, screenshot,
                                     printEntry, computeRestos, sinceLaunch);
    // The connections close (open transactions roll back, the attachments detach), then the
    // database engine shuts down, once, here on the main thread. Asked to end by a signal, the
    // engine shuts down first and closes the attachments itself, rolling their transactions
    // back: once a signal has reached the process, the embedded engine's detach of an
    // attachment can spin for ever on its monitoring area.
    if (termination::signalReceived())
        sql::shutdownEngine();
    dm.reset();
    sql::shutdownEngine();
    if (const int signal = termination::signalReceived())
        std::fprintf(stderr, "Tessela: encerrado (%s)\n", termination::signalName(signal));
    return status;
}

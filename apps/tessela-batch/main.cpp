// tessela-batch: the module's work without a window, one subcommand per job.
//   tessela-batch [--ini PATH] --user CODE <command> [options of the command]
// Messages the program would show in a box go to the standard error output; results to the
// standard output.

#include "batchcommand.h"
#include "consoleinteraction.h"
#include "engine.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

using namespace tessela;

namespace {

QString generalUsage()
{
    QString text = QStringLiteral(
        "Uso: tessela-batch [--ini PATH] --user CODIGO <comando> [opções do comando]\n"
        "\n"
        "  --ini PATH     o arquivo VELQ.INI ou a pasta que o contém (padrão: a pasta de "
        "configuração\n"
        "                 do sistema)\n"
        "  --user CODIGO  o código do usuário do sistema\n"
        "  --help         esta ajuda; <comando> --help mostra a ajuda do comando\n"
        "\n"
        "Comandos:\n");
    for (const BatchCommand &c : batchCommands())
        text += QStringLiteral("  %1  %2\n").arg(c.name.leftJustified(12), c.summary);
    return text;
}

// Qt's own notices that are no message of the module: without a desktop session Qt says that it
// found no runtime folder (the batch keeps nothing there). Everything else goes on as before.
QtMessageHandler qtHandler = nullptr;

void withoutSessionNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    qtHandler(type, context, text);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "tessela-batch: %s\n\n%s", qPrintable(message),
                 qPrintable(generalUsage()));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The statements lay out text and write PDFs, which needs the GUI side of Qt, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutSessionNotices);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessela-batch"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);

    BatchOptions options;
    qsizetype i = 0;
    for (; i < arguments.size() && arguments[i].startsWith(QLatin1Char('-')); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::printf("%s", qPrintable(generalUsage()));
            return 0;
        }
        if ((a == QLatin1String("--ini") || a == QLatin1String("--user"))
            && i + 1 < arguments.size()) {
            (a == QLatin1String("--ini") ? options.ini : options.user) = arguments[++i];
            continue;
        }
        return fail(QStringLiteral("opção desconhecida ou sem valor: ") + a);
    }
    if (i >= arguments.size())
        return fail(QStringLiteral("informe o comando"));
    const QString name = arguments[i];
    const QStringList rest = arguments.mid(i + 1);

    for (const BatchCommand &command : batchCommands()) {
        if (command.name != name)
            continue;
        if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h"))) {
            std::printf("%s", qPrintable(command.usage()));
            return 0;
        }
        // The user code names who runs the job; codes are letters and digits.
        static const QRegularExpression userCode(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
        if (!userCode.match(options.user).hasMatch())
            return fail(options.user.isEmpty()
                            ? QStringLiteral("informe --user CODIGO")
                            : QStringLiteral("código de usuário inválido: ") + options.user);
        ConsoleInteraction interaction(stderr);
        const int status = command.run(options, rest, interaction);
        // The command's connections are closed: the database engine shuts down, once, here.
        sql::shutdownEngine();
        return status;
    }
    return fail(QStringLiteral("comando desconhecido: ") + name);
}

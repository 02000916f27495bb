// SPDX-License-Identifier: GPL-3.0-or-later

// tessela-batch: the module's work without a window, one subcommand per job.
//   tessela-batch [--ini PATH] --user CODE <command> [options of the command]
// Messages the program would show in a box go to the standard error output; results to the
// standard output.

#include "batchcommand.h"
#include "consoleinteraction.h"
#include "engine.h"

#include <QCommandLineParser>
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
    // The statements lay out text and write PDFs, which needs the GUI side of Qt, never a screen
    // nor a widget.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutSessionNotices);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessela-batch"));

    // The options before the command; everything from the command on is the command's.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption ini(QStringLiteral("ini"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("CODIGO"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    parser.addOptions({ini, user, help});
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        QString culprit = arguments.last();
        for (const QString &a : arguments.mid(1))
            if (a.startsWith(QLatin1Char('-')) && !unknown.isEmpty()
                && a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1).section(u'=', 0, 0)
                       == unknown.front()) {
                culprit = a;
                break;
            }
        return fail(QStringLiteral("opção desconhecida ou sem valor: ") + culprit);
    }
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(generalUsage()));
        return 0;
    }
    BatchOptions options;
    options.ini = parser.value(ini);
    options.user = parser.value(user);
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return fail(QStringLiteral("informe o comando"));
    const QString name = positional.front();
    const QStringList rest = positional.mid(1);

    for (const BatchCommand &command : batchCommands()) {
        if (command.name != name)
            continue;
        if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h"))) {
            std::printf("%s",
                        qPrintable(command.usageFor ? command.usageFor(rest) : command.usage()));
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

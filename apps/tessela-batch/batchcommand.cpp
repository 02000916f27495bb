// SPDX-License-Identifier: GPL-3.0-or-later

#include "batchcommand.h"

#include "datamodule.h"
#include "inifile.h"
#include "interaction.h"
#include "packagecommand.h"
#include "restoscommand.h"
#include "statementscommand.h"
#include "suitepaths.h"
#include "tracecommand.h"
#include "unexpectederror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessela {

namespace {

// A command's last net: an error it did not handle itself is told in Portuguese, the technical
// text beneath it, and fails the command instead of ending the program with a library's words.
BatchCommand guarded(BatchCommand command)
{
    // The original run is moved into the new lambda's capture, and the lambda replaces
    // command.run. The moved-from member is therefore never called, and the returned command
    // carries the only copy of the work.
    command.run
        = [run = std::move(command.run)](const BatchOptions &options, const QStringList &arguments,
                                         Interaction &interaction) {
              try {
                  return run(options, arguments, interaction);
              } catch (const std::exception &e) {
                  // Any std::exception that escapes run becomes an "Erro" message and exit status
                  // 1. This is the same status as a handled failure and stays distinct from 2,
                  // which means bad arguments.
                  interaction.error(QStringLiteral("Erro"), errorTextForUser(e));
                  return 1;
              }
          };
    return command;
}

} // namespace

QList<BatchCommand> batchCommands()
{
    // This order is both the order the general help lists the commands and the order main searches
    // for a name. Each call builds and wraps a fresh list.
    QList<BatchCommand> commands{restosCommand(), statementsCommand(), traceCommand(),
                                 packageCommand(), verifyCommand()};
    // Every command is wrapped, so a std::exception thrown by any run ends as status 1, not as an
    // uncaught exception in main.
    for (BatchCommand &command : commands)
        command = guarded(std::move(command));
    return commands;
}

QString configurationFolder(const BatchOptions &options, QString *error)
{
    // With no --ini, the suite environment's folder rule decides, and its result is returned as it
    // is, without the cleaning below.
    if (options.ini.isEmpty())
        return PastaConfiguracao(SuiteEnvironment::current(), QStringLiteral("VELQ.INI"));
    const QFileInfo info(options.ini);
    QString folder;
    // Both /srv/cfg and /srv/cfg/velq.ini give "/srv/cfg/", because the file name is compared
    // case-insensitively. /srv/cfg/other.ini fails. A path that does not exist is not a directory,
    // so it falls through to the name check.
    if (info.isDir()) {
        folder = info.absoluteFilePath();
    } else if (info.fileName().compare(QLatin1String("VELQ.INI"), Qt::CaseInsensitive) == 0) {
        folder = info.absolutePath();
    } else {
        if (error)
            *error
                = QStringLiteral("--ini deve indicar o arquivo VELQ.INI ou a pasta que o contém: ")
                  + options.ini;
        return {};
    }
    // cleanPath drops any trailing separator and resolves "..", so exactly one '/' ends the
    // result.
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

void cancelQueries(Tdm &dm)
{
    // Both connections are cancelled, because a command may be running queries on either one when
    // the signal arrives.
    dm.Conexao().cancelRunning();
    dm.ConexaoAnt().cancelRunning();
}

std::unique_ptr<Tdm> openDataModule(const BatchOptions &options, Interaction &interaction)
{
    QString error;
    const QString folder = configurationFolder(options, &error);
    // An empty folder means configurationFolder rejected --ini and put its reason in error.
    if (folder.isEmpty()) {
        interaction.error(QStringLiteral("Erro na Base de Dados"), error);
        return nullptr;
    }
    try {
        return std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(folder));
    } catch (const StartupError &e) {
        interaction.error(e.title(), e.text());
    } catch (const std::exception &e) {
        interaction.error(QStringLiteral("Erro na Base de Dados"), errorTextForUser(e));
    }
    return nullptr;
}

QString reservedUser()
{
    // The file is read beside the executable, not in the configuration folder. A missing file or
    // key gives an empty string, and trimming turns a value of blanks into an empty string too.
    return IniFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Tessela.ini"))
        .readString(QStringLiteral("TESSELA"), QStringLiteral("USUARIO_RESERVADO"), QString())
        .trimmed();
}

} // namespace tessela

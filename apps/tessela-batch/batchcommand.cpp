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

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessela {

QList<BatchCommand> batchCommands()
{
    return {restosCommand(), statementsCommand(), traceCommand(), packageCommand(),
            verifyCommand()};
}

QString configurationFolder(const BatchOptions &options, QString *error)
{
    if (options.ini.isEmpty())
        return PastaConfiguracao(SuiteEnvironment::current(), QStringLiteral("VELQ.INI"));
    const QFileInfo info(options.ini);
    QString folder;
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
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

void cancelQueries(Tdm &dm)
{
    dm.Conexao().cancelRunning();
    dm.ConexaoAnt().cancelRunning();
}

std::unique_ptr<Tdm> openDataModule(const BatchOptions &options, Interaction &interaction)
{
    QString error;
    const QString folder = configurationFolder(options, &error);
    if (folder.isEmpty()) {
        interaction.error(QStringLiteral("Erro na Base de Dados"), error);
        return nullptr;
    }
    try {
        return std::make_unique<Tdm>(DataModuleSettings::fromEnvironment(folder));
    } catch (const StartupError &e) {
        interaction.error(e.title(), e.text());
    } catch (const std::exception &e) {
        interaction.error(QStringLiteral("Erro na Base de Dados"), QString::fromUtf8(e.what()));
    }
    return nullptr;
}

QString reservedUser()
{
    return IniFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Tessela.ini"))
        .readString(QStringLiteral("TESSELA"), QStringLiteral("USUARIO_RESERVADO"), QString())
        .trimmed();
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "suitepaths.h"

#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tessela {

namespace {

// Resolves where the suite's configuration file and data folders live. SuiteEnvironment captures
// the process inputs, and userConfigurationFolder and PastaConfiguracao use it to choose between
// the executable's folder and a per-user copy, reading TERMINAL_SERVICES from the shared file.
// SuitePaths is built by fromIni from the [VELQ] section and maps kind codes to folders through
// CaminhoSistema, with yearFolder building the per-exercise paths. separator follows SO_Servidor,
// except in the server-mode branches of D, TD and RTM, which always append a backslash.
const QString Section = QStringLiteral("VELQ");

// x up to and including the first "VELQ_8" (any case), or all of x.
QString cutAtSuiteFolder(const QString &x)
{
    // at + 6 keeps the six characters of the marker itself: "D:\VELQ_8\DADOS" gives at = 3 and
    // left(9) = "D:\VELQ_8".
    const qsizetype at = x.indexOf(QLatin1String("VELQ_8"), 0, Qt::CaseInsensitive);
    return at < 0 ? x : x.left(at + 6);
}

bool ensureFolder(const QString &folder)
{
    // QDir accepts '/' on every platform, so the backslash paths CaminhoSistema builds are
    // normalised first; mkpath also creates missing parents and succeeds when the folder already
    // exists.
    QString local = folder;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir().mkpath(local);
}

QString withSeparator(const QString &folder, QChar sep)
{
    // An empty folder stays empty rather than becoming a bare separator.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + sep;
}

} // namespace

SuiteEnvironment SuiteEnvironment::current()
{
    SuiteEnvironment env;
    env.executableFolder = withSeparator(QCoreApplication::applicationDirPath(), QLatin1Char('/'));
    env.appData = qEnvironmentVariable("APPDATA");
    if (env.appData.isEmpty())
        env.appData = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    env.userDomain = qEnvironmentVariable("USERDOMAIN");
    // Only a non-empty variable replaces the built-in support domain.
    const QString support = qEnvironmentVariable("TESSELA_SUPPORT_DOMAIN");
    if (!support.isEmpty())
        env.supportDomain = support;
    return env;
}

QString userConfigurationFolder(const SuiteEnvironment &env)
{
    // Without APPDATA there is no per-user folder; PastaConfiguracao checks the same condition
    // before calling here.
    if (env.appData.isEmpty())
        return {};
    // The separator style follows APPDATA itself: any '/' in it selects '/', otherwise '\'.
    const QString s
        = env.appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    QString userFolder = env.appData + s + QStringLiteral("Vestrani") + s;
    // Only the user's domain is trimmed; both sides are upper-cased, so the match ignores case.
    if (env.userDomain.trimmed().toUpper() != env.supportDomain.toUpper()) {
        // The name of the folder that holds the executable's folder: blanks become "_", the path
        // is split at separators, and the third element from the end is taken (the last one is
        // the empty text after the final separator).
        QString path = env.executableFolder;
        path.replace(QLatin1Char(' '), QLatin1Char('_'));
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QStringList parts = path.split(QLatin1Char('\\'));
        // Example: "C:/Program Files/Suite/Bin/" becomes "C:\Program_Files\Suite\Bin\", which
        // splits into five parts, so index 2 gives "Suite" and the folder is
        // APPDATA\Vestrani\Suite\VELQ_8\. Fewer than three parts leave the level out.
        const QString parent = parts.size() >= 3 ? parts.at(parts.size() - 3) : QString();
        if (!parent.trimmed().isEmpty())
            userFolder += parent + s;
    }
    return userFolder + QStringLiteral("VELQ_8") + s;
}

QString PastaConfiguracao(const SuiteEnvironment &env, const QString &fileName, bool forceCopy)
{
    const QString exeFolder = env.executableFolder;
    QString result = exeFolder;
    // With no APPDATA the executable's folder is used, even when TERMINAL_SERVICES is "S".
    if (env.appData.isEmpty())
        return result;
    const QString userFolder = userConfigurationFolder(env);

    // The flag is read from the shared file in the executable's folder, and only the exact value
    // "S" turns on the per-user copy.
    const IniFile shared(exeFolder + fileName);
    if (shared.readString(Section, QStringLiteral("TERMINAL_SERVICES")) != QLatin1String("S"))
        return result;

    // Only the copy uses the forward-slash form; the folder returned keeps
    // userConfigurationFolder's own separators.
    const QString localUserFolder
        = QString(userFolder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString copy = localUserFolder + fileName;
    if (!QFile::exists(copy) || forceCopy) {
        // If the folder cannot be created, the shared executable folder is returned.
        if (!QDir().mkpath(localUserFolder))
            return result;
        QFile::copy(exeFolder + fileName, copy); // never overwrites an existing copy
    }
    // The result switches to the user folder only when a copy exists after the attempt, so a
    // failed copy falls back to the executable's folder.
    if (QFile::exists(copy))
        result = userFolder;
    return result;
}

FolderError::FolderError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

SuitePaths::SuitePaths(Settings settings)
    : m_settings(std::move(settings))
{}

SuitePaths SuitePaths::fromIni(const IniFile &ini)
{
    Settings s;
    s.ano = ini.readString(Section, QStringLiteral("Ano"));
    s.servidor = ini.readString(Section, QStringLiteral("Servidor"));
    s.soServidor
        = ini.readString(Section, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    s.caminhoBaseDados = ini.readString(Section, QStringLiteral("Caminho_Base_Dados"));
    s.diretorioServidor = ini.readString(Section, QStringLiteral("Diretorio_Servidor"));
    // This default is the value just read for Diretorio_Servidor, so it must be read after that
    // key.
    s.diretorioServidorTabdef
        = ini.readString(Section, QStringLiteral("Diretorio_Servidor_TABDEF"), s.diretorioServidor);
    s.dll = ini.readString(Section, QStringLiteral("DLL"));
    s.terminalServices
        = ini.readString(Section, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    return SuitePaths(std::move(s));
}

QString SuitePaths::separator() const
{
    // Only "LINUX", in any case, gives '/'; the default "WINDOWS" and any other value give '\'.
    return m_settings.soServidor.compare(QLatin1String("LINUX"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("/")
               : QStringLiteral("\\");
}

QString SuitePaths::yearFolder(int yearsBack) const
{
    // The folder name uses the whole Ano value; a year back needs a number.
    const QString year = yearsBack == 0
                             ? m_settings.ano
                             : QString::number(m_settings.ano.left(4).toInt() - yearsBack);
    // "ARQ" is appended directly, so Caminho_Base_Dados must end with its own separator. Example:
    // Ano "2024", yearsBack 1 gives base + "ARQ2023" + sep, and in server mode "host:" is put in
    // front.
    const QString folder = m_settings.caminhoBaseDados + QStringLiteral("ARQ") + year + separator();
    return serverMode() ? m_settings.servidor + QLatin1Char(':') + folder : folder;
}

QString SuitePaths::CaminhoSistema(const QString &kind) const
{
    // Kinds are matched upper-cased, so "ba2" works, but the error at the end quotes the kind as
    // given.
    const QString k = kind.toUpper();
    const QString sep = separator();
    if (k == QLatin1String("B"))
        return yearFolder(0);
    // "BA" means one year back and "BA3" three; "BA0" resolves to the same folder as "B".
    static const QRegularExpression previous(QStringLiteral("^BA(\\d*)$"));
    if (const auto m = previous.match(k); m.hasMatch())
        return yearFolder(m.captured(1).isEmpty() ? 1 : m.captured(1).toInt());
    // Locally D is the B folder; on a server it comes from Diretorio_Servidor with a backslash and
    // no host prefix.
    if (k == QLatin1String("D")) {
        if (!serverMode())
            return yearFolder(0);
        return m_settings.diretorioServidor + QStringLiteral("ARQ") + m_settings.ano
               + QStringLiteral("\\");
    }
    if (k == QLatin1String("TD")) {
        if (serverMode()) {
            // The server TABDEF folder sits beside the VELQ_8 folder of Diretorio_Servidor_TABDEF,
            // or under its whole value when the marker is absent, and is created when missing.
            QString base = cutAtSuiteFolder(m_settings.diretorioServidorTabdef);
            if (!base.endsWith(QLatin1Char('\\')))
                base += QLatin1Char('\\');
            const QString folder = base + QStringLiteral("TABDEF\\");
            if (!QDir(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'))).exists()
                && !ensureFolder(folder))
                throw FolderError(QStringLiteral("Não é possível criar o diretório: ") + folder);
            return folder;
        }
        // In local mode the TABDEF folder is only computed, never created.
        QString base = cutAtSuiteFolder(m_settings.caminhoBaseDados);
        if (!base.endsWith(sep))
            base += sep;
        return base + QStringLiteral("TABDEF") + sep;
    }
    if (k == QLatin1String("RTM")) {
        const QString folder = serverMode()
                                   ? m_settings.diretorioServidor + QStringLiteral("RTM\\")
                                   : m_settings.caminhoBaseDados + QStringLiteral("RTM") + sep;
        // RTM is created when missing in both modes; a failure to create it throws FolderError.
        if (!QDir(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'))).exists()
            && !ensureFolder(folder))
            throw FolderError(QStringLiteral("Não é possível criar o diretório: ") + folder);
        return folder;
    }
    throw FolderError(QStringLiteral("Tipo de caminho desconhecido: ") + kind);
}

QString SuitePaths::databasePath() const
{
    // Example: "host:" + base + "ARQ2024" + sep + "VELQ2024.FDB" in server mode.
    return CaminhoSistema(QStringLiteral("B")) + databaseFileName();
}

} // namespace tessela

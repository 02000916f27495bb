// SPDX-License-Identifier: GPL-3.0-or-later

#include "moduleini.h"

#include "inifile.h"
#include "suitepaths.h"

#include <QDir>
#include <QFileInfo>

namespace tessela {

namespace {
const QString FileName = QStringLiteral("Tessela.ini");
} // namespace

ModuleIni::ModuleIni(const QString &fileName)
    : m_installedFile(fileName)
    , m_userFile(fileName)
{}

ModuleIni::ModuleIni(QString installedFile, QString userFile)
    : m_installedFile(std::move(installedFile))
    , m_userFile(std::move(userFile))
{}

ModuleIni ModuleIni::forProgram(const SuiteEnvironment &env)
{
    // A slash is added when missing, so program + FileName always forms a path inside the folder.
    QString program = env.executableFolder;
    if (!program.endsWith(QLatin1Char('/')))
        program += QLatin1Char('/');
    QString user = userConfigurationFolder(env);
    // Backslashes become forward slashes so both paths use the same separator. An empty per-user
    // folder makes both names point at the program's copy.
    user.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ModuleIni(program + FileName, (user.isEmpty() ? program : user) + FileName);
}

QString ModuleIni::readString(const QString &section, const QString &key,
                              const QString &defaultValue) const
{
    if (isNull())
        return defaultValue;
    // The user's copy wins only when it holds the key at all, even with an empty value; otherwise
    // the installation's copy, then the default, is used.
    const IniFile user(m_userFile);
    if (user.valueExists(section, key))
        return user.readString(section, key, defaultValue);
    return readInstalledString(section, key, defaultValue);
}

bool ModuleIni::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    if (isNull())
        return defaultValue;
    const IniFile user(m_userFile);
    if (user.valueExists(section, key))
        return user.readBool(section, key, defaultValue);
    // An empty installed name skips the second file; a null module returns the default before any
    // file is opened.
    if (m_installedFile.isEmpty())
        return defaultValue;
    return IniFile(m_installedFile).readBool(section, key, defaultValue);
}

QString ModuleIni::readInstalledString(const QString &section, const QString &key,
                                       const QString &defaultValue) const
{
    if (m_installedFile.isEmpty())
        return defaultValue;
    return IniFile(m_installedFile).readString(section, key, defaultValue);
}

void ModuleIni::writeString(const QString &section, const QString &key, const QString &value)
{
    if (isNull())
        return;
    // The user's folder may not exist yet on a fresh profile, so it is created before the file is
    // written and saved.
    QDir().mkpath(QFileInfo(m_userFile).absolutePath());
    IniFile ini(m_userFile);
    ini.writeString(section, key, value);
    ini.save();
}

void ModuleIni::writeBool(const QString &section, const QString &key, bool value)
{
    // Booleans are stored as "1" and "0" through writeString, so they share its null check and
    // folder creation.
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace tessela

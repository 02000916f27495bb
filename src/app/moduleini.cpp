/*
 * Reads and writes keys of one INI file named at construction. Each call opens its own IniFile on
 * that name, so nothing is cached between calls and every write loads, changes and saves the file
 * by itself.
 */
#include "moduleini.h"

#include "inifile.h"

namespace tessela {

ModuleIni::ModuleIni(QString fileName)
    : m_fileName(std::move(fileName))
{}

ModuleIni ModuleIni::beside(const QString &executableFolder)
{
    QString folder = executableFolder;
    // A folder given without a trailing slash still gives "folder/Tessela.ini" rather than a name
    // glued onto the folder's.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return ModuleIni(folder + QStringLiteral("Tessela.ini"));
}

QString ModuleIni::readString(const QString &section, const QString &key,
                              const QString &defaultValue) const
{
    return IniFile(m_fileName).readString(section, key, defaultValue);
}

void ModuleIni::writeString(const QString &section, const QString &key, const QString &value)
{
    IniFile ini(m_fileName);
    ini.writeString(section, key, value);
    ini.save();
}

} // namespace tessela

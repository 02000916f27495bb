#pragma once

#include <QString>

namespace tessela {

// The module's own Tessela.ini in the executable's folder: [TESSELA] DATA_DIARIO and the printing
// parameters [PARAMIMP] VER and [PARAMIMPMAT] VER ("S"/"N").
class ModuleIni
{
public:
    explicit ModuleIni(QString fileName);
    // Tessela.ini beside the running executable.
    static ModuleIni beside(const QString &executableFolder);

    const QString &fileName() const { return m_fileName; }
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // Writes one key and saves the file at once (atomically).
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_fileName;
};

} // namespace tessela

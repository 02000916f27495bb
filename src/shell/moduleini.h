// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

struct SuiteEnvironment;

// The module's own settings, Tessela.ini: [TESSELA] DATA_DIARIO, USUARIO_RESERVADO and the
// printing switches [PARAMIMP] VER and [PARAMIMPMAT] VER ("S"/"N").
//
// The copy in the program's folder holds the defaults the installation ships; a program folder
// is read-only for users on an installed system, so every setting the module writes goes to the
// user's own copy in the per-user configuration folder, which is read first. Settings that grant
// rights (the reserved publisher) are read from the program's copy alone.
class ModuleIni
{
public:
    ModuleIni() = default;
    // One file for both (a test, or a folder the user owns).
    explicit ModuleIni(const QString &fileName);
    ModuleIni(QString installedFile, QString userFile);
    // Tessela.ini of the program's folder, and the user's copy in the per-user configuration
    // folder (beside the program when the environment has no such folder).
    static ModuleIni forProgram(const SuiteEnvironment &env);

    bool isNull() const { return m_userFile.isEmpty(); }
    const QString &installedFile() const { return m_installedFile; }
    const QString &userFile() const { return m_userFile; }

    // The user's value, else the installation's, else the default.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // The installation's value alone.
    QString readInstalledString(const QString &section, const QString &key,
                                const QString &defaultValue = {}) const;
    // Writes one key into the user's copy (its folder created when missing) and saves it at once
    // (atomically). Throws IniFileError when it cannot be written.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);

private:
    QString m_installedFile;
    QString m_userFile;
};

} // namespace tessela

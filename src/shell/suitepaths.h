// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <stdexcept>

namespace tessela {

class IniFile;

// What the folder rules read from the process: the executable's folder and three environment
// variables. Passed in so that the rules can be tested on any machine.
struct SuiteEnvironment
{
    QString executableFolder; // with a trailing separator
    QString appData;          // APPDATA; empty when unset
    QString userDomain;       // USERDOMAIN
    // The maker's support domain: users of that Windows domain share one per-user folder.
    QString supportDomain = QStringLiteral("VESTRANI");

    // The running process: the executable's folder and the environment variables. On a machine
    // without APPDATA the per-user copy lies under the user's configuration folder.
    static SuiteEnvironment current();
};

// The user's own configuration folder (with a trailing separator): under APPDATA (or the user's
// configuration folder), "Vestrani", the name of the folder above the executable's folder unless
// the user belongs to the support domain, then "VELQ_8". Empty without APPDATA.
QString userConfigurationFolder(const SuiteEnvironment &env);

// The folder that holds the suite's configuration file (with a trailing separator): the
// executable's folder, or with TERMINAL_SERVICES = "S" the user's own copy under APPDATA, copied
// there from the executable's folder on first use (an existing copy is never overwritten).
QString PastaConfiguracao(const SuiteEnvironment &env, const QString &fileName,
                          bool forceCopy = false);

class FolderError : public std::runtime_error
{
public:
    explicit FolderError(const QString &message);
    QString message() const { return QString::fromStdString(what()); }
};

// The suite's path rules over the [VELQ] section of VELQ.INI: one resolver for every suite folder
// or database path the module needs, by kind code:
//   "B"        database folder of the exercise        (server: "host:" + folder)
//   "BA", "BAn" database folder of year - 1 (or year - n)
//   "D"        data folder of the exercise (signatures, debt tables, Relatorio.rtf)
//   "TD"       table-definition folder (created in server mode)
//   "RTM"      report template folder (created when missing)
class SuitePaths
{
public:
    struct Settings
    {
        QString ano;                     // Ano: the exercise year as written
        QString servidor;                // Servidor: empty = local files
        QString soServidor;              // SO_Servidor: "LINUX" makes the separator "/"
        QString caminhoBaseDados;        // Caminho_Base_Dados
        QString diretorioServidor;       // Diretorio_Servidor
        QString diretorioServidorTabdef; // Diretorio_Servidor_TABDEF (default Diretorio_Servidor)
        QString dll;                     // DLL: the client library named by the suite
        QString terminalServices;        // TERMINAL_SERVICES
    };

    explicit SuitePaths(Settings settings);
    // Reads the [VELQ] section of the file.
    static SuitePaths fromIni(const IniFile &ini);

    const Settings &settings() const { return m_settings; }
    bool serverMode() const { return !m_settings.servidor.isEmpty(); }
    QString separator() const;
    // The year of the exercise: the first four characters of Ano.
    QString year() const { return m_settings.ano.left(4); }

    // The folder or path of a kind; creates the folders the rules say are created, and throws
    // FolderError("Não é possível criar o diretório: " + folder) when that fails.
    QString CaminhoSistema(const QString &kind) const;
    // "VELQ" + year + ".FDB" in the folder of kind "B": what the connections open.
    QString databasePath() const;
    QString databaseFileName() const
    {
        return QStringLiteral("VELQ") + year() + QStringLiteral(".FDB");
    }

private:
    QString yearFolder(int yearsBack) const;
    Settings m_settings;
};

} // namespace tessela

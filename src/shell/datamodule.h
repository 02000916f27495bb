// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cadcli.h"
#include "connection.h"
#include "dataset.h"
#include "suitepaths.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tessela {

struct ConsolidationContext;
class Interaction;
struct DatabaseBlock;
class Provider;

// A start-up failure the user must see before the program ends: the box caption and its text.
class StartupError : public std::runtime_error
{
public:
    StartupError(QString title, QString text);
    const QString &title() const { return m_title; }
    const QString &text() const { return m_text; }

private:
    QString m_title;
    QString m_text;
};

// Where the data module finds its configuration and the login of the suite.
struct DataModuleSettings
{
    QString configFolder; // the folder that holds VELQ.INI (PastaConfiguracao)
    // The suite's fixed login; settings whose defaults are the suite's values.
    QString user = QStringLiteral("EDCIZDU9");
    QString password = QStringLiteral("mozk");

    // The defaults, overridden by TESSELA_DB_USER and TESSELA_DB_PASSWORD when set.
    static DataModuleSettings fromEnvironment(const QString &configFolder);
};

// The shared data module: the two connections to the exercise database, the client datasets every
// statement's frame reads, the entity parameters, and small services.
class Tdm
{
public:
    // Resolves and opens the exercise database (Conexao with WIN1252, then ConexaoAnt without a
    // character set), then loads the entity parameters and the client datasets and writes the
    // FUNDEB deduction heading when it is missing. Every program that opens an exercise comes
    // through here, so they all print from the same revenue headings. Throws StartupError with
    // the messages the user must see.
    explicit Tdm(const DataModuleSettings &settings);
    ~Tdm();

    sql::Connection &Conexao() { return *m_conexao; }
    sql::Connection &ConexaoAnt() { return *m_conexaoAnt; }
    const SuitePaths &paths() const { return m_paths; }
    TCadCli &cli() { return *m_cli; }

    // All columns of CADCLI plus End_CGC and Ano; the frame's entity block reads it.
    DataSet &cdscliente() { return m_cdscliente; }
    // "select * from LOGO": LOGO (picture) and MOSTRA.
    DataSet &cdsLogo() { return m_cdsLogo; }
    void refreshCliente();
    void refreshLogo();

    // True when a database file of the given kind can be opened: every "D" in the kind reads as
    // "B"; the path is CaminhoSistema(kind) + file name.
    bool TestaConexao(const QString &fileName, const QString &kind) const;

    // Connection parameters of the exercise database for a character set ("WIN1252" or "").
    sql::ConnectionParams connectionParams(const QString &charset) const;

    // CADCLI.PCASP = "S".
    bool isPCASP();
    // The state audit layout: false before 2006; otherwise true (the word "AUDESP" remembered)
    // when CADCLI.EST is "SP", else false (and the word forgotten).
    bool isAudesp();
    const QString &auditWord() const { return m_auditWord; }

    // PARAMEDU.RD: the clause that leaves reserve commitments out ("F"), or a single blank.
    QString RD(const QString &alias = QStringLiteral("T2"));
    // Whether reserve commitments enter the statements: PARAMEDU.RD is anything but "F".
    bool reserveCommitmentsEnter();
    // Stores the choice in PARAMEDU.RD ("T" they enter, "F" they are left out), in a transaction
    // of its own.
    void setReserveCommitmentsEnter(bool enter);
    // The closing date: with the user filter, 31 December of the exercise; else FINAL.DATA, or
    // 31 December of CADCLI.MEXER when FINAL has no row.
    QDate closingDate(const ConsolidationContext &context);
    // closingDate() as the closing filter prints it, "MM/DD/YYYY".
    QString DATA_FINAL(const ConsolidationContext &context);

    // Reads CADCLI's block columns on a connection of its own (the blocked-database rule of the
    // database error messages); nullopt when that connection fails.
    std::optional<DatabaseBlock> readDatabaseBlock() const;

    // The text shown when saving the general-purpose dataset fails for a record.
    static QString reconcileMessage(const QString &serverText);

    // Saves a dataset in a transaction: posts a pending edit, applies every logged change through
    // the provider with no error tolerance, and commits. When any record fails the transaction is
    // rolled back, the change log kept, the server's text put in *failure, and false returned.
    static bool saveInTransaction(Provider &provider, DataSet &dataSet, QString *failure = nullptr);

    static constexpr auto QrClienteSql
        = "SELECT  A.*,A.ENDERE||'     -     CNPJ:'||A.CGC AS End_CGC,"
          "'Orçamento Programa     -     Exercício de  '||A.Mexer as Ano\nFROM CADCLI A";

private:
    void prepareConnection(sql::Connection &connection);

    DataModuleSettings m_settings;
    SuitePaths m_paths;
    QString m_clientLibrary;
    std::unique_ptr<sql::Connection> m_conexao;
    std::unique_ptr<sql::Connection> m_conexaoAnt;
    std::unique_ptr<TCadCli> m_cli;
    DataSet m_cdscliente{QStringLiteral("cdscliente")};
    DataSet m_cdsLogo{QStringLiteral("cdsLogo")};
    QString m_auditWord;
};

} // namespace tessela

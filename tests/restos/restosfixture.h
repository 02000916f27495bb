// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"
#include "datamodule.h"
#include "money.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace tessela::test {

// One commitment as the amounts procedure yields it on 31 December, and the DESPES row behind it.
struct Commitment
{
    int pkemp = 0;
    int ficha = 1;
    Money apagar;
    Money processado;
    Money naoProcessado;
    QString vingrupo = QStringLiteral("001");
    QString vincodigo = QStringLiteral("110");
    int codif = 1;
    sql::Value ugAudesp;                            // DESPES.UG_AUDESP of a carried resto
    QString codloAnt;                               // DESPES.CODLO_ANT of a carried resto
    QString catec = QStringLiteral("3.3.90.30.00"); // the economic classification
    QString catecAnt;                               // DESPES.CATEC_ANT of a carried resto
};

// An exercise folder for the restos computation: VELQ.INI and ARQ2024/VELQ2024.FDB with the
// whole schema, one entity, two resource links and their names, one creditor. The amounts
// procedure CALCULA_APAGAR is replaced by one that yields the rows of APAGAR_TESTE for the
// date they were written for, so that each test states the amounts it needs.
class RestosExercise
{
public:
    // server: the database on the test Firebird server (TempDatabase::serverHost()), VELQ.INI
    // naming it, so that several processes can work on it at once.
    explicit RestosExercise(const QString &est = QStringLiteral("SP"),
                            const QString &mexer = QStringLiteral("2024"),
                            const QString &pcasp = QStringLiteral("N"), bool server = false);
    ~RestosExercise();

    sql::Connection &db();
    // Closes the fixture's own connections (and the data module) so that another program can
    // open the exercise embedded; db() and dm() open them again.
    void release();
    // The folder that holds VELQ.INI.
    QString path() const { return m_dir.path(); }
    // The data module on this exercise (opened on first use).
    Tdm &dm();

    // A budget fiche: "N" budgetary, "S" extra-budgetary with its balance account.
    void fiche(int ficha, const QString &extra, const QString &balco = {}, int empresa = 1,
               const QString &codlo = QStringLiteral("0201001"), const QString &rproc = {});
    void commitment(const Commitment &c);
    // A bank account of the entity and link with one cash movement.
    void cash(int conta, int empresa, const QString &vingrupo, const QString &vincodigo,
              Money credi, Money debit = {});

    // Every FRESPA row, one line of all columns per row, in key order.
    QStringList frespa();
    // INSC of one row ("" when the commitment is not in FRESPA).
    QString insc(int pkemp);

private:
    QTemporaryDir m_dir;
    QString m_mexer;
    sql::ConnectionParams m_params;
    std::unique_ptr<sql::Connection> m_db;
    std::unique_ptr<Tdm> m_dm;
};

} // namespace tessela::test

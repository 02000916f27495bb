// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A fresh exercise for the run tests: the suite's folder layout in a temporary folder (VELQ.INI
// in local mode, ARQ<year>/VELQ<year>.FDB created from the real schema with the few rows a run
// reads) and the data module opened on it.

#include "datamodule.h"
#include "statementform.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tessela::test {

class ExerciseFolder
{
public:
    // fill: extra rows, written before the data module opens. server: the database on the test
    // Firebird server (TempDatabase::serverHost()), VELQ.INI naming it, so that several
    // processes can work on it at once.
    explicit ExerciseFolder(int year = 2024,
                            const std::function<void(sql::Connection &)> &fill = {},
                            bool server = false);
    ~ExerciseFolder();

    Tdm &dm() { return *m_dm; }
    // Closes the data module, so that another process can open the embedded database.
    void closeDataModule() { m_dm.reset(); }
    QString path() const { return m_dir.path(); }
    QString databasePath() const;
    QString moduleIni() const { return m_dir.path() + QStringLiteral("/Tessela.ini"); }
    QString signatureFile() const;

private:
    QTemporaryDir m_dir;
    int m_year;
    QString m_host; // the server, empty for the embedded engine
    std::unique_ptr<Tdm> m_dm;
};

// n ledger rows in CONDIA (the closing statements need 20).
void addLedgerRows(sql::Connection &c, int n);

// A statement form for the run tests: a frame report listing the entities, which keeps the run
// fields it was given.
class EntityListStatement : public Statement
{
public:
    EntityListStatement(Tdm &dm, const RunContext &run, QString code, QString title);
    ~EntityListStatement() override;

    report::Report &report() override;
    QString code() const override { return m_code; }
    QString title() const override { return m_title; }
    QList<StatementQuery> queries() const override;

    const RunContext &run() const { return m_run; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    RunContext m_run;
    QString m_code;
    QString m_title;
};

// A factory of EntityListStatement that remembers the last run fields and form it created.
struct RecordingFactory
{
    QString lastForm;
    RunContext lastRun;
    int created = 0;
    StatementFactory factory(const QString &form, const QString &code, const QString &title);
};

} // namespace tessela::test

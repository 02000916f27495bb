// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tessela::test {

// A fresh database for one test: created in a temporary folder from SQL text (a script in the
// syntax of Connection::executeScript), dropped and removed afterwards.
//
// By default the database is embedded. With the environment variable TESSELA_TEST_SERVER set
// (e.g. "localhost"), or when server is true, it is created on that Firebird server instead,
// in a folder the server can write; serverAvailable() tells whether one is configured.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &script = {}, bool server = false);
    ~TempDatabase();

    sql::Connection &connection() { return *m_connection; }
    // Parameters to open a further connection to the same database.
    sql::ConnectionParams params() const;
    // The database path as given to the engine ("/tmp/x/TEST.FDB" or "localhost:/tmp/x/TEST.FDB").
    QString database() const;
    // The local folder that holds the file.
    QString folder() const;

    // The server host for server-mode tests, or empty with the reason in *why.
    static QString serverHost(QString *why = nullptr);

private:
    QTemporaryDir m_dir;
    QString m_database;
    std::unique_ptr<sql::Connection> m_connection;
};

} // namespace tessela::test

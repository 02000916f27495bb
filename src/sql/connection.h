// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error.h"
#include "value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessela::sql {

class PreparedStatement;
class Transaction;
class ResultSet;

// What a connection needs. The login and password are settings; their defaults are the suite's
// fixed login (see settings in the app layer, which may override them).
struct ConnectionParams
{
    // "path" opens the file with the embedded engine; "host:path" or "host/port:path" goes to a
    // Firebird server. A Windows drive path ("C:\...") is a local path, not a host.
    QString database;
    QString user = QStringLiteral("EDCIZDU9");
    QString password = QStringLiteral("mozk");
    // Connection character set: "WIN1252" on the main connection, empty (NONE) on the second.
    // Text is WIN1252 bytes either way.
    QString charset = QStringLiteral("WIN1252");
    QString role;
    int dialect = 3;
    // Client library to load; empty takes the system's libfbclient.
    QString clientLibrary;
    // Embedded only: folder for the engine's lock files; empty takes a per-user runtime folder.
    QString lockFolder;
    // Seconds a statement waits on a locked record before failing.
    int lockTimeoutSeconds = 10;

    bool isEmbedded() const;
};

// One attachment to a Firebird database through the OO API. Not copyable; closes on destruction.
// Prepared statements are cached per connection by their text.
class Connection
{
public:
    explicit Connection(ConnectionParams params);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Attaches (throws Error with the server's text on failure).
    void open();
    // Releases cached statements and detaches; never throws.
    void close();
    bool isOpen() const;
    // Cancels the statement the connection is running (it fails with the engine's "operation
    // was cancelled"); nothing when it runs none. Safe from another thread: the program's
    // termination uses it so that a long query does not hold the end back.
    void cancelRunning();
    const ConnectionParams &params() const { return m_params; }

    // Creates a new database at params().database with page size 8192 and default charset
    // WIN1252, and leaves this connection attached to it.
    void createDatabase();
    // Detaches and drops the database file.
    void dropDatabase();

    // The prepared statement for this text, prepared once in a transaction and kept.
    PreparedStatement &prepare(Transaction &tx, const QString &sqlText);
    void clearStatementCache();

    // Convenience: prepare (cached) and execute in tx; returns rows affected.
    std::int64_t execute(Transaction &tx, const QString &sqlText, const QList<Value> &params = {});
    // Convenience: run a statement in its own transaction, committed on success.
    std::int64_t execute(const QString &sqlText, const QList<Value> &params = {});
    // Convenience: the first column of the first row, or a null Value when there is no row.
    Value scalar(Transaction &tx, const QString &sqlText, const QList<Value> &params = {});
    Value scalar(const QString &sqlText, const QList<Value> &params = {});

    // Catalogue questions (names compared as stored: upper case, trimmed).
    bool relationExists(const QString &relation);
    bool columnExists(const QString &relation, const QString &column);
    bool procedureExists(const QString &procedure);

    // Runs a script of statements separated by the current terminator (";" at first),
    // honouring "SET TERM x ;" lines, "--" and "/* */" comments and quoted strings, in one
    // transaction committed at the end; DDL is committed statement by statement so that later
    // statements see it. Throws Error naming the failing statement.
    void executeScript(const QString &script);
    static QStringList splitScript(const QString &script);

    // Loads the client library (empty = the system's libfbclient); throws Error when it cannot.
    static void loadClientLibrary(const QString &library);

    // Opens and closes a connection at once: true when the database can be attached.
    // The reason of a failure goes to *error when given.
    static bool tryOpen(const ConnectionParams &params, QString *error = nullptr);
    // Why a trial open fails, or nullopt when it succeeds.
    static std::optional<Error> openError(const ConnectionParams &params);

    // Internal: the OO API objects (Firebird::IAttachment*), for PreparedStatement and Transaction.
    struct Impl;
    Impl &impl() const { return *d; }

private:
    void attach(bool create);

    ConnectionParams m_params;
    std::unique_ptr<Impl> d;
};

} // namespace tessela::sql

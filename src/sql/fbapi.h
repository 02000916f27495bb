// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the sql library: the Firebird OO API objects behind Connection, Transaction and
// PreparedStatement, and the translation of a status vector into an Error.

#include "connection.h"
#include "error.h"
#include "preparedstatement.h"

#include <firebird/Interface.h>

#include <QHash>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tessela::sql::detail {

// How many prepared statements a connection keeps between transactions: more than the texts of
// any one statement's run, so that running it again prepares nothing anew.
constexpr int StatementCacheLimit = 128;

// The entry points of one loaded client library.
struct Client
{
    Firebird::IMaster *master = nullptr;
    Firebird::IProvider *dispatcher = nullptr;
    Firebird::IUtil *util = nullptr;
};

// The client for a library file name; empty means the libfbclient the program is linked with.
// Throws Error when the library cannot be loaded or has no OO API entry point.
Client &client(const QString &library);

// A status vector that is disposed of with its scope; check() throws an Error carrying the
// server's text when the last call failed.
class Status
{
public:
    explicit Status(Client &client);
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    bool failed() const;
    void check();
    Error error();
    void clear() { m_wrapper.init(); }

private:
    Client &m_client;
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// Whether a cursor of the statement is open (a ResultSet reads through it).
bool hasOpenCursor(const PreparedStatement &statement);

} // namespace tessela::sql::detail

namespace tessela::sql {

struct Connection::Impl
{
    detail::Client *client = nullptr;
    Firebird::IAttachment *attachment = nullptr;
    std::mutex detaching; // cancelRunning() from another thread never meets a detach
    // The statements prepared on this connection by their text, with the tick of the last time
    // each was asked for. Texts carry the scope's codes and dates, so a connection open all day
    // would keep one per scope and period asked: when the last transaction of the connection
    // ends (no statement is in use then), only the StatementCacheLimit most recently used stay.
    struct CachedStatement
    {
        std::shared_ptr<PreparedStatement> statement;
        std::uint64_t lastUse = 0;
    };
    QHash<QString, CachedStatement> statements;
    std::uint64_t uses = 0;
    int activeTransactions = 0;
    void transactionStarted() { ++activeTransactions; }
    void transactionEnded();
    unsigned charsetId = 0; // 53 = WIN1252, 0 = NONE
};

} // namespace tessela::sql

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

namespace tessela::sql {

class Connection;

// A Firebird transaction: read committed, record version, waiting on locks for the connection's
// lock timeout. Rolls back in its destructor unless commit() ran (RAII, rollback by default).
class Transaction
{
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit Transaction(Connection &connection, Access access = Access::ReadWrite);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    // Commits and starts a new transaction with the same options (for DDL in scripts).
    void commitRetaining();
    bool isActive() const;
    Connection &connection() const { return m_connection; }

    // Internal: the Firebird::ITransaction*.
    void *handle() const;

private:
    Connection &m_connection;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tessela::sql

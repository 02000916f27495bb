// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tessela::sql {
class Connection;
class PreparedStatement;
class Transaction;
} // namespace tessela::sql

namespace tessela::database {

// Appends rows to one table through a single prepared INSERT in the loader's transaction, and
// counts them.
class InsertWriter
{
public:
    InsertWriter(sql::Connection &connection, sql::Transaction &tx, const QString &table,
                 const QStringList &columns);

    // One row: the values in the order of the columns.
    void add(const QList<sql::Value> &values);

    const QString &table() const { return m_table; }
    std::int64_t rows() const { return m_rows; }

private:
    sql::Transaction &m_tx;
    sql::PreparedStatement *m_statement = nullptr; // owned by the connection's cache
    QString m_table;
    std::int64_t m_rows = 0;
};

// An exact amount in cents as a NUMERIC(15,2) value.
inline sql::Value cents(std::int64_t value)
{
    return sql::Value(sql::Numeric{value, 2});
}

} // namespace tessela::database

// SPDX-License-Identifier: GPL-3.0-or-later

#include "insertwriter.h"

#include "connection.h"
#include "preparedstatement.h"

namespace tessela::database {

InsertWriter::InsertWriter(sql::Connection &connection, sql::Transaction &tx, const QString &table,
                           const QStringList &columns)
    : m_tx(tx)
    , m_table(table)
{
    // One marker per column, so add must receive exactly columns.size() values in column order.
    // Columns A and B give "INSERT INTO T (A, B) VALUES (?, ?)".
    QStringList markers;
    for (qsizetype i = 0; i < columns.size(); ++i)
        markers << QStringLiteral("?");
    const QString text = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                         + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                         + markers.join(QStringLiteral(", ")) + QStringLiteral(")");
    // The statement is prepared once, and each add reuses it in the same transaction through this
    // pointer into the connection's cache.
    m_statement = &connection.prepare(tx, text);
}

void InsertWriter::add(const QList<sql::Value> &values)
{
    m_statement->execute(m_tx, values);
    ++m_rows;
}

} // namespace tessela::database

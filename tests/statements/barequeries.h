// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"
#include "money.h"
#include "preparedstatement.h"
#include "statementquery.h"
#include "transaction.h"

namespace tessela::test {

// Runs one of a statement's reported queries bare and sums the given column over its rows: what
// the statements benchmark does with them, and the check that they are the queries the form read.
inline Money sumColumn(sql::Connection &connection, const StatementQuery &query, int column)
{
    Money sum;
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rows = connection.prepare(tx, query.text).open(tx, query.params);
    while (rows.next())
        sum += rows.value(column).toMoney();
    rows.close();
    tx.commit();
    return sum;
}

} // namespace tessela::test

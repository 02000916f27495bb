// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookups.h"

#include "codes.h"
#include "connection.h"
#include "preparedstatement.h"
#include "transaction.h"

namespace tessela::runs {

namespace {

std::optional<QString> firstText(sql::Connection &c, const QString &select, const QString &code)
{
    if (!isCode(code))
        return std::nullopt;
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = c.prepare(tx, select).open(tx, {code.toLongLong()});
    std::optional<QString> out;
    if (rs.next())
        out = rs.value(0).toString().trimmed();
    rs.close();
    tx.commit();
    return out;
}

} // namespace

std::optional<QString> entityName(sql::Connection &connection, const QString &code)
{
    return firstText(connection, QStringLiteral("select nome from TABEMPRESA where empresa = ?"),
                     code);
}

std::optional<QString> groupDescription(sql::Connection &connection, const QString &code)
{
    return firstText(connection,
                     QStringLiteral("select descricao from TABEMPGRUPO where GRUPO = ?"), code);
}

int ledgerRows(sql::Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(BALCO) AS QUANTOS FROM CONDIA ")).toInt();
}

} // namespace tessela::runs

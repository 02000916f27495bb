// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookups.h"

#include "codes.h"
#include "connection.h"
#include "preparedstatement.h"
#include "provider.h"
#include "transaction.h"

namespace tessela::runs {

namespace {

// Runs a one-parameter select with the code bound as an integer, inside a read-only transaction.
// It returns the first column of the first row, trimmed, or nullopt when isCode rejects the code
// or no row matches.
std::optional<QString> firstText(sql::Connection &c, const QString &select, const QString &code)
{
    // Rejected text returns before any transaction opens, so toLongLong below only sees codes
    // isCode accepted.
    if (!isCode(code))
        return std::nullopt;
    sql::Transaction tx(c, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = c.prepare(tx, select).open(tx, {code.toLongLong()});
    std::optional<QString> out;
    // Only the first row is read; any further matches are ignored.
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

std::map<QString, QString> entityRow(sql::Connection &connection, const QString &code)
{
    std::map<QString, QString> row;
    if (!isCode(code))
        return row;
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs
        = connection.prepare(tx, QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"))
              .open(tx, {code.toLongLong()});
    // Each key is the column alias in upper case, so callers can look up "NOME" whatever case the
    // driver reports. The map stays empty when no row matches.
    if (rs.next())
        for (int i = 0; i < rs.columnCount(); ++i)
            row[rs.columns()[std::size_t(i)].alias.toUpper()] = rs.value(i).toString().trimmed();
    rs.close();
    tx.commit();
    return row;
}

std::optional<QString> groupDescription(sql::Connection &connection, const QString &code)
{
    return firstText(connection,
                     QStringLiteral("select descricao from TABEMPGRUPO where GRUPO = ?"), code);
}

// Returns empty in three cases: isCode rejects the code, the group has no TABEMPGRUPO row, or
// TABEMPREL lists at least one member. For example, group 7 described "Saúde" with no TABEMPREL
// rows yields "O grupo 7 - Saúde não tem entidades neste exercício."
QString emptyGroupRefusal(sql::Connection &connection, const QString &code)
{
    if (!isCode(code))
        return {};
    const std::optional<QString> description = groupDescription(connection, code);
    if (!description)
        return {};
    if (connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPREL WHERE GRUPO = ?"),
                    {code.toLongLong()})
            .toInt()
        > 0)
        return {};
    return QStringLiteral("O grupo %1 - %2 não tem entidades neste exercício.")
        .arg(code, description->trimmed());
}

int ledgerRows(sql::Connection &connection)
{
    // COUNT(BALCO) counts only rows whose BALCO is not NULL.
    return connection.scalar(QStringLiteral("SELECT COUNT(BALCO) AS QUANTOS FROM CONDIA ")).toInt();
}

void readEntities(sql::Connection &connection, DataSet &dataSet)
{
    Provider(connection)
        .fill(dataSet, QStringLiteral("select EMPRESA, NOME from TABEMPRESA order by NOME"));
}

void readGroups(sql::Connection &connection, DataSet &dataSet)
{
    Provider(connection)
        .fill(dataSet, QStringLiteral("select GRUPO, DESCRICAO from TABEMPGRUPO order by GRUPO"));
}

} // namespace tessela::runs

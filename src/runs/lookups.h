// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <map>
#include <optional>

namespace tessela {

class DataSet;

namespace sql {
class Connection;
}

namespace runs {

// The look-ups of the selection dialog, every value bound. A code that is not digits is never
// sent to the database: it finds nothing.

// NOME of the entity, or nullopt when none has that number.
std::optional<QString> entityName(sql::Connection &connection, const QString &code);
// The entity's row of TABEMPRESA, column name (upper case) to its value as trimmed text; empty
// when none has that number. The signature dialog fills a role's block from it.
std::map<QString, QString> entityRow(sql::Connection &connection, const QString &code);
// DESCRICAO of the entity group, or nullopt.
std::optional<QString> groupDescription(sql::Connection &connection, const QString &code);
// The refusal of a group the exercise holds without members (whose scope would add no condition
// and print the whole municipality under the group's name), or empty when it has members or the
// exercise does not hold it.
QString emptyGroupRefusal(sql::Connection &connection, const QString &code);
// The ledger rows ("SELECT COUNT(BALCO) AS QUANTOS FROM CONDIA ").
int ledgerRows(sql::Connection &connection);

// The lists the pickers choose from, read into a dataset: the entities by name (EMPRESA, NOME)
// and the entity groups by number (GRUPO, DESCRICAO).
void readEntities(sql::Connection &connection, DataSet &dataSet);
void readGroups(sql::Connection &connection, DataSet &dataSet);

// The statements of the closing need at least this many ledger rows.
inline constexpr int MinimumLedgerRows = 20;

} // namespace runs
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace tessela {

namespace sql {
class Connection;
}

namespace runs {

// The look-ups of the selection dialog, every value bound. A code that is not digits is never
// sent to the database: it finds nothing.

// NOME of the entity, or nullopt when none has that number.
std::optional<QString> entityName(sql::Connection &connection, const QString &code);
// DESCRICAO of the entity group, or nullopt.
std::optional<QString> groupDescription(sql::Connection &connection, const QString &code);
// The ledger rows ("SELECT COUNT(BALCO) AS QUANTOS FROM CONDIA ").
int ledgerRows(sql::Connection &connection);

// The statements of the closing need at least this many ledger rows.
inline constexpr int MinimumLedgerRows = 20;

} // namespace runs
} // namespace tessela

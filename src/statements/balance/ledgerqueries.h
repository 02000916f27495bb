// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementquery.h"

#include <QString>

namespace tessela::sql {
class Connection;
}

namespace tessela::balance {

// The ledger entries behind the closing balances the balance statements read from CONPLA.

// Which side of an entry a balance takes.
enum class LedgerAmount {
    DebitMinusCredit,
    CreditMinusDebit,
    DebitOnly, // the debit column alone (the forecast of the model up to 2008)
};

// The characters an account's code shares with every account under it: the whole code of an
// account, four characters of a sub-group ("141100"), three of a group, two of a class.
QString accountPrefix(const QString &balco);

// The entries of CONDIA that make the closing balance of an account (every account under it for
// a heading), under the closing's clause: columns NUMERO (the entry's batch), DATA, CONTA (code
// and title), HISTORICO and VALOR (the side the balance takes). The account is bound.
StatementQuery ledgerEntriesQuery(const QString &balco, LedgerAmount amount,
                                  const QString &closingClause);

// The clause of the scope and date the ledger was closed under (table FINAL), over CONDIA's
// columns: CONPLA holds the balances of that closing, whatever scope the run was asked for.
// Empty when the closing restricts nothing.
QString ledgerClosingClause(sql::Connection &connection);

} // namespace tessela::balance

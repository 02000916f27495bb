// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementquery.h"

#include <QList>

namespace tessela::balance {

// The queries of the budget balance up to the 2008 exercise, over the closing balances of CONPLA.
// They bind nothing: the model takes no run filter.

// Revenue lines: the "141" accounts (balco, titco, liga, prev from the paired "111" forecast's
// debit, exec); expenditure lines: the "131" accounts (totalprev from the "121" fixation,
// totalexec); both ordered by account.
StatementQuery anexo12ReceitaQuery();
StatementQuery anexo12DespesaQuery();
// The fixed accounts of the balancing rows: revenue deficit (forecast 112101, execution 142101)
// and expenditure surplus (fixation 122101, execution 132101), with their debit and credit.
StatementQuery anexo12FechamentoQuery();

// The traces of a printed amount: the ledger entries (ledgerqueries.h) of the account a column
// reads, under the closing's clause. A revenue line's forecast is the debit alone of its "111"
// account, its execution credit − debit of its own account; an expenditure line's fixation is
// credit − debit of its "121" account, its execution debit − credit of its own; the deficits
// read 112101 (debit − credit) and 142101 (credit − debit), the surpluses 122101 (credit −
// debit) and 132101 (debit − credit).
StatementQuery anexo12PrevisaoTrace(const QString &account111, const QString &closingClause);
StatementQuery anexo12ReceitaTrace(const QString &account141, const QString &closingClause);
StatementQuery anexo12FixacaoTrace(const QString &account121, const QString &closingClause);
StatementQuery anexo12DespesaTrace(const QString &account131, const QString &closingClause);
StatementQuery anexo12FechamentoTrace(const QString &account, const QString &closingClause);

// What the form runs, in order: revenue, expenditure, the balancing accounts.
QList<StatementQuery> anexo12Queries();

} // namespace tessela::balance

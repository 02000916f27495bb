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

// What the form runs, in order: revenue, expenditure, the balancing accounts.
QList<StatementQuery> anexo12Queries();

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementquery.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessela::balance {

// The queries of the budget balance of the 2009 model, over the closing balances of CONPLA. Their
// only variable parts are fixed codes and the run's trusted forecast filter.

// What Monta was told by the run and its two questions.
struct BalancoOptions
{
    // Leave out the financial transfers (revenue 1413/1414, expenditure 1312/1313): an entity or
    // group run answered No to the transfers question.
    bool excluirTransferencias = false;
    // The updated forecast: the forecast alterations of RECALP are added to the revenue lines.
    bool atualizada = false;
    // The forecast filter of the run (MontaFiltro with RECDIS aliases and RECALP.DTLAN, "AND"),
    // appended as it is to the alterations query.
    QString filtroPrevisao;
};

// Columns N1, NOME1, N2, NOME2, PREVISAO, EXECUCAO of the revenue lines ("141" accounts paired
// with their "111" forecast) and of the expenditure lines ("131" paired with "121" fixation),
// ordered by account.
StatementQuery receitaQuery(bool excluirTransferencias);
StatementQuery despesaQuery(bool excluirTransferencias);
// The forecast alterations of RECALP summed by the first two characters of the revenue code.
StatementQuery alteracoesQuery(const QString &filtroPrevisao);

// The traces of a printed amount: the rows behind it, with the columns NUMERO, DATA, CONTA,
// HISTORICO and VALOR (ledgerqueries.h). The balances come from the closing, so their ledger
// entries are taken under the closing's clause; the alterations under the run's forecast filter.
//
// The ledger entries of an account on the side its column takes: a revenue line's forecast
// ("111" account, debit − credit) and execution ("141", credit − debit), an expenditure line's
// fixation ("121", credit − debit) and execution ("131", debit − credit).
StatementQuery tracePrevisaoQuery(const QString &account111, const QString &closingClause);
StatementQuery traceReceitaExecutadaQuery(const QString &account141, const QString &closingClause);
StatementQuery traceFixacaoQuery(const QString &account121, const QString &closingClause);
StatementQuery traceDespesaExecutadaQuery(const QString &account131, const QString &closingClause);
// The forecast alterations (RECALP) that the updated forecast adds to the line of suffix X
// (characters 4–6 of its account): those of the revenue codes beginning X[0] X[2] when X[1] is
// "0" (the key "111" + first character + "0" + second character); none otherwise. Number, date,
// revenue code, "ALTERAÇÃO DA PREVISÃO - FICHA n", amount.
std::optional<StatementQuery> traceAlteracoesQuery(const QString &filtroPrevisao,
                                                   const QString &suffix);

// What the form runs, in order: revenue, the alterations (updated forecast only), expenditure.
QList<StatementQuery> balancoQueries(const BalancoOptions &options);

} // namespace tessela::balance

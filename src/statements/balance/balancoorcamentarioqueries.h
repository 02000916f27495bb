#pragma once

#include "statementquery.h"

#include <QList>
#include <QString>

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

// What the form runs, in order: revenue, the alterations (updated forecast only), expenditure.
QList<StatementQuery> balancoQueries(const BalancoOptions &options);

} // namespace tessela::balance

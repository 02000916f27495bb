// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balancing.h"
#include "balancoorcamentarioqueries.h"
#include "linetrace.h"
#include "money.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace tessela {
class DataSet;
namespace sql {
class Connection;
}
} // namespace tessela

namespace tessela::balance {

// The lines of the budget balance of the 2009 model, read from the closing balances of CONPLA.
// Accounts pair across groups by their item suffix (characters 4–6): "111" forecast, "141"
// executed revenue, "121" fixation, "131" executed expenditure.

// One line of CDSATIVO (revenue) or CDSPASSIVO (expenditure).
struct BalancoLine
{
    QString N1;     // characters 1–4 of the account: the group the line prints under
    QString NOME1;  // title of N1 + "00"
    QString N2;     // the account of the line
    QString NOME2;  // its title
    Money PREVISAO; // forecast (revenue) or fixation (expenditure)
    Money EXECUCAO;
    Money DIFERENCA; // EXECUCAO − PREVISAO
};

// Both sides with their sums.
struct BalancoSides
{
    std::vector<BalancoLine> receita; // ordered by N2
    std::vector<BalancoLine> despesa; // ordered by the account (BALCO)
    BalancoTotals totals;
};

// The forecast key of an alteration: "111" + first character of the revenue code + "0" + its
// second character ("1112.00.00.00" -> "111101").
QString chavePrevisao(const QString &codre);

// Adds the alterations (sums by forecast key) to the revenue lines whose "111" + suffix matches.
void addAlteracoes(std::vector<BalancoLine> &receita, const std::map<QString, Money> &alteracoes);
// Drops the revenue lines with zero forecast and zero execution; sets DIFERENCA on the others.
void finishReceita(std::vector<BalancoLine> &receita);
// The same for the expenditure lines, except that the lines of group "1311" always stay.
void finishDespesa(std::vector<BalancoLine> &despesa);

// Runs the queries of balancoQueries(options) (one read-only transaction) and builds both sides
// and their sums.
BalancoSides computeBalanco(sql::Connection &connection, const BalancoOptions &options);

// The fields of CDSATIVO and CDSPASSIVO: GRUPO, N1, NOME1, N2, NOME2, PREVISAO, EXECUCAO,
// DIFERENCA (amounts exact, "#,0.00;-#,0.00").
void defineBalancoFields(DataSet &dataSet);
// Replaces the rows of the dataset with the lines (GRUPO always 1).
void fillBalanco(DataSet &dataSet, const std::vector<BalancoLine> &lines);

// The trace of one amount of a line (row `row` of CDSATIVO or CDSPASSIVO in print order, column
// PREVISAO, EXECUCAO or DIFERENCA): the ledger entries of the account its column reads under the
// closing's clause (the revenue forecast with the run's alterations when the forecast is the
// updated one; a sub-group heading reads nothing), or, for DIFERENCA, the line's execution less
// its forecast. nullopt for another column.
std::optional<TraceSource> traceBalancoLine(const DataSet &side, bool receita, int row,
                                            const QString &column, const QString &closingClause,
                                            const BalancoOptions &options);

} // namespace tessela::balance

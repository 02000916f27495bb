// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linetrace.h"
#include "money.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessela {
class DataSet;
namespace sql {
class Connection;
}
} // namespace tessela

namespace tessela::balance {

// The budget balance in the model up to the 2008 exercise: the revenue lines above the
// expenditure lines, read from the closing balances of CONPLA; the deficit and the surplus are
// read from fixed accounts instead of being computed.

// One line of either list: the account, its title (30 characters), its item suffix (liga) and
// the three amounts (revenue: prev, exec, dif; expenditure: totalPRev, TOTalExec, Dif).
struct Anexo12Line
{
    QString balco;
    QString titco;
    QString liga;
    Money previsao;
    Money execucao;
    Money diferenca;
};

// Forecast, execution and difference of one row of a summary.
struct Anexo12Row
{
    Money previsao, execucao, diferenca;
};

// One list with its summary: "Soma" (the column sums), the deficit (revenue) or surplus
// (expenditure) row, and "T O T A L" (their sum per column).
struct Anexo12Side
{
    std::vector<Anexo12Line> lines; // the lines that print, ordered by account
    Anexo12Row soma;
    Anexo12Row fechamento; // "Deficits" or "Superavits"
    Anexo12Row total;
};

struct Anexo12Data
{
    Anexo12Side receita;
    Anexo12Side despesa;
};

// A line prints when its account is a sub-group heading (characters 5–6 "00") or when one of
// its amounts is not zero.
bool anexo12LineVisible(const Anexo12Line &line);

// Runs the queries of anexo12Queries() (one read-only transaction) and builds both lists and their
// summaries.
Anexo12Data computeAnexo12(sql::Connection &connection);

// Fields of QueryAnexo12Rec (balco, titco, liga, prev, exec, dif) and QueryAnexo12Desp (balco,
// titco, liga, totalPRev, TOTalExec, Dif), filled with the lines.
void fillAnexo12Receita(DataSet &dataSet, const std::vector<Anexo12Line> &lines);
void fillAnexo12Despesa(DataSet &dataSet, const std::vector<Anexo12Line> &lines);

// The trace of one amount of a line (row `row` of QueryAnexo12Rec or QueryAnexo12Desp in print
// order; column prev, exec, dif or totalPRev, TOTalExec, Dif): the ledger entries of the account
// the column reads (nothing where the line reads none: a heading's execution, a heading's
// forecast), or, for the difference, the line's execution less its forecast. nullopt for another
// column.
std::optional<TraceSource> traceAnexo12Line(const DataSet &list, bool receita, int row,
                                            const QString &column, const QString &closingClause);
// The trace of a summary caption by its item name: the deficits and surpluses (DEFPREV, DEFEXEC,
// SUPPREV, SUPEXEC) into the entries of their fixed accounts, the differences and the totals
// into the printed amounts they add. nullopt for another name.
std::optional<TraceSource> traceAnexo12Caption(const QString &item, const Anexo12Data &data,
                                               const QString &closingClause);

} // namespace tessela::balance

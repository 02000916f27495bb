// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linetrace.h"
#include "money.h"
#include "statementquery.h"

#include <QDate>

#include <QString>

namespace tessela {

class DataSet;

namespace sql {
class Connection;
}

namespace budget {

// The four running totals of Anexo 01, summed exactly from the rows as read (before the
// balancing rows are added).
struct Anexo01Totals
{
    Money receitaCorrente; // CDSATIVO rows of CATEGORIA 1
    Money receitaCapital;  // CDSATIVO rows of CATEGORIA 2
    Money despesaCorrente; // CDSPASSIVO rows of CATEGORIA "3"
    Money despesaCapital;  // CDSPASSIVO rows of CATEGORIA "4"

    // What both sides end on once balanced: the larger of current revenue and current
    // expenditure plus the larger of capital revenue and capital expenditure.
    Money totalGeral() const;
};

// Empties the dataset and gives it the fields of its side, in order. CDSATIVO: CATEGORIA
// (integer), NOME1 (19), GRUPO (80), NOME2 (60), EXECUCAO (float). CDSPASSIVO: CATEGORIA (1),
// GRUPO (1), EXECUCAO (money, two decimals), NOME1 (60), NOME2 (60).
void defineAtivoFields(DataSet &CDSATIVO);
void definePassivoFields(DataSet &CDSPASSIVO);

// Fills both sides from the database with their queries (anexo01queries: the revenue from
// 1 January of the exercise, the expenditure with no lower bound, both up to the period's end,
// each with its run clause) and returns the totals of the rows read.
Anexo01Totals fillAnexo01(sql::Connection &connection, const StatementQuery &ativo,
                          const StatementQuery &passivo, DataSet &CDSATIVO, DataSet &CDSPASSIVO);

// Walks each side and adds its rows to the totals: revenue category 1 current, 2 capital;
// expenditure "3" current, "4" capital; anything else is left out.
Anexo01Totals sumAnexo01(const DataSet &CDSATIVO, const DataSet &CDSPASSIVO);

// The balancing rows, with the positive difference: a current surplus ("SUPERAVIT CORRENTE") or
// capital surplus ("SUPERAVIT DE CAPITAL") closes its category on the expenditure side, a current
// deficit ("DEFICIT CORRENTE") or capital deficit ("DEFICIT DE CAPITAL") on the revenue side;
// equal totals add nothing. Their GRUPO "99" (cut to the field, "9" on the expenditure side)
// sorts after every real group of the category. Returns the number of rows added.
int appendBalancingRows(const Anexo01Totals &totals, DataSet &CDSATIVO, DataSet &CDSPASSIVO);

// Both sides in the order they print: index fields "CATEGORIA;GRUPO".
void orderAnexo01(DataSet &CDSATIVO, DataSet &CDSPASSIVO);

// What the traces of a run need: the exercise, the period's end and the run's clauses.
struct Anexo01TraceRun
{
    int exercise = 0;
    QDate dataFim;
    QString VarFILTROR;
    QString VarFILTROD;
};

// True for a superávit or déficit row added by appendBalancingRows.
bool isBalancingRow(const DataSet &side, int row);

// The trace of the line printed from row `row` (print order) of one side: a revenue line traces
// to its collections, an expenditure line to its commitments (anexo01queries); a balancing line
// to the lines of both sides of its category it balances (the larger side added, the smaller
// subtracted).
TraceSource traceAnexo01Line(const Anexo01TraceRun &run, const DataSet &CDSATIVO,
                             const DataSet &CDSPASSIVO, bool ativo, int row);

} // namespace budget
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {
class DataSet;
struct StatementQuery;
namespace sql {
class Connection;
class Transaction;
} // namespace sql
} // namespace tessela

namespace tessela::balance {

// The datasets of the 2009-model statements read from the closing balances: CDSATIVO (left
// side) and CDSPASSIVO (right side), one row per line in account order, filled from the
// statement's queries and never written back.

struct ContasFields
{
    bool grupo = false;   // GRUPO: the section of the Balanço Patrimonial (1, 2, 3)
    bool empresa = false; // EMPRESA: the entity of a per-entity line (0 on the others)
    int nome2 = 50;       // widths of NOME2 and NOME3
    int nome3 = 50;
};

// N2, NOME2, N3, NOME3, N4, NOME4 (50), BALCO (6, required), TITCO (50), VALOR1 (exact,
// "#,0.00;-#,0.00") and the optional GRUPO and EMPRESA.
void defineContasFields(DataSet &dataSet, const ContasFields &fields);

// Replaces the rows of the dataset with those of the query, in the query's order.
void fillContas(sql::Connection &connection, sql::Transaction &tx, DataSet &dataSet,
                const StatementQuery &query);

} // namespace tessela::balance

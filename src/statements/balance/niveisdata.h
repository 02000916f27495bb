// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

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

// The lists of the balance statements in the model up to the 2008 exercise (Anexos 13, 14 and
// 15): one row per account, sub-group, group and class, in account order, the balance in the
// column of the row's level (valor1 account, valor2 sub-group, valor3 group, valor4 class).

// The printed title: titco indented by the level of balco — six spaces for an account, four for
// a sub-group, three for a group, one for a class.
QString nomeIndentado(const QString &balco, const QString &titco);

// balco (6), titco (30), valor1 … valor4 (exact, "#,0.00;-#,0.00") and the calculated nome.
void defineNiveisFields(DataSet &dataSet, int nomeSize);
// Replaces the rows with those of the query, in its order.
void fillNiveis(sql::Connection &connection, sql::Transaction &tx, DataSet &dataSet,
                const StatementQuery &query);

// The dotted leaders at the foot of a line: under the first two amount columns when valor2 is
// not zero — in the synthetic Balanço Patrimonial's Ativo only outside group 311 — and under the
// third column when valor4 is not zero (the one tied to valor3 never prints).
bool pontilhadoSubgrupo(const QString &balco, Money valor2, bool excetoGrupo311);
bool pontilhadoClasse(Money valor4);

// The side's "T O T A L": the sum of valor4 (its classes).
Money totalDasClasses(const DataSet &dataSet);

} // namespace tessela::balance

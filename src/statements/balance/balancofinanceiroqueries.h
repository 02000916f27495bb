// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

namespace tessela::balance {

// The Balanço Financeiro lists the financial inflows (receita: classes 22, 24, 26 and 28,
// CREDIT − DEBIT) and outflows (despesa: classes 21, 23, 25 and 27, DEBIT − CREDIT) of the
// closing. The transfers between the municipality's entities are listed per entity from
// CONPLA_VELQ, titled "Ent: " + entity + " - " + title: the interferences received (2473) and
// the financial transfers received (2213) on the receita side, those granted (2113) on the
// despesa side.

// 2009 model (SQLATIVO, SQLPASSIVO): the heading columns, BALCO, TITCO, EMPRESA (0 on lines of
// the chart) and VALOR1, in account order, the per-entity lines by entity.
//  - An account of the chart is listed when it is not zero at two decimals and its sub-group
//    (four characters) sums to non-zero over the chart.
//  - 2473 lines: entity rows not zero whose sub-group is not zero in the chart.
//  - 2213 and 2113 lines: entity rows not zero, only while the transfers received and granted
//    of the chart do not cancel out — a scope holding both ends of every transfer (the
//    consolidated one) lists neither side, so both sides still sum to the same total.
StatementQuery financeiroReceitaSql();
StatementQuery financeiroDespesaSql();

// Model up to 2008 (QueryAnexo13REC, QueryAnexo13DES): balco, titco (30), valor1 … valor4 —
// the accounts, sub-groups, groups and classes of the chart that are not zero, the balance in
// the column of the level — joined without duplicates, in account order.
StatementQuery anexo13ReceitaSql();
StatementQuery anexo13DespesaSql();

} // namespace tessela::balance

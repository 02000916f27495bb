// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

namespace tessela::balance {

// The Demonstração das Variações Patrimoniais lists the active variations (classes 41, 43, 45
// and 47, DEBIT − CREDIT) and the passive variations (42, 44, 46 and 48, CREDIT − DEBIT) of the
// exercise, at account level. The variations independent of the budget execution (43 and 44)
// are listed per entity from CONPLA_VELQ, titled "Ent: " + entity + " - " + title.

// 2009 model (SQLATIVO, SQLPASSIVO): the heading columns, BALCO, TITCO, EMPRESA (0 on lines not
// per entity) and VALOR1, in account order, the per-entity lines by entity.
//  - Ativas: classes 41, 45 and 47 from CONPLA_VELQ, entity rows not zero of accounts whose
//    chart row has a balance, summed over the entities; class 43 per entity, rows not zero with
//    a balance of their own.
//  - Passivas: classes 42, 46 and 48 from the chart, not zero and with a balance; class 44 per
//    entity as 43.
StatementQuery variacaoAtivaSql();
StatementQuery variacaoPassivaSql();

// Model up to 2008 (QueryAnexo13REC, QueryAnexo13DES): balco, titco (30), valor1 … valor4 — the
// accounts of the side's four classes from CONPLA_VELQ (entity rows not zero, summed, of
// accounts not zero in the chart) and the sub-groups, groups and classes of the chart that are
// not zero — joined without duplicates, in account order.
StatementQuery anexo15AtivaSql();
StatementQuery anexo15PassivaSql();

} // namespace tessela::balance

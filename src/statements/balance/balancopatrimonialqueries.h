// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

namespace tessela::balance {

// The Balanço Patrimonial lists the assets (Ativo: classes 31, 33, 35, 37, DEBIT − CREDIT) and
// the liabilities and equity (Passivo: classes 32, 34, 36, 38, CREDIT − DEBIT) of the closing.

// How the accounts print: every account (analytic), or the financial ones only down to their
// sub-groups (synthetic).
enum class ModoContas { Analitico, Sintetico };

// 2009 model (SQLATIVO, SQLPASSIVO): GRUPO (the section: 1 real — classes 31/33 and 32/34 —,
// 2 saldo patrimonial — 35 and 36 —, 3 compensated — 37 and 38), the heading columns, BALCO,
// TITCO and VALOR1, in account order. Lines read per entity from CONPLA_VELQ are summed over
// the entities.
//  - Analytic: the accounts of CONPLA_VELQ, kept when their sum is not zero at two decimals.
//  - Synthetic, Ativo: the class-31 sub-groups of CONPLA, and the accounts of classes 33, 35 and
//    37 from CONPLA_VELQ (entity rows that are not zero, summed, the sum not zero).
//  - Synthetic, Passivo: the accounts of groups 321 and 322 from CONPLA_VELQ (entity rows that
//    are not zero, summed); the sub-groups of the rest of class 32 and of classes 34, 36 and 38,
//    and the accounts placed directly under a group (character 4 "0") of those three classes,
//    from CONPLA, when not zero. The parts are joined without duplicates.
StatementQuery patrimonialAtivoSql(ModoContas modo);
StatementQuery patrimonialPassivoSql(ModoContas modo);

// Model up to 2008 (QueryAnexo13REC, QueryAnexo13DES): balco, titco (30), valor1 … valor4 — the
// accounts in valor1 (analytic: CONPLA_VELQ summed, kept when not zero; synthetic: CONPLA, Ativo
// classes 33, 35 and 37, Passivo groups 321 and 322), the sub-groups, groups and classes of
// CONPLA that are not zero in valor2, valor3 and valor4, and one blank line (empty code) that
// sorts first; joined without duplicates, in account order.
StatementQuery anexo14AtivoSql(ModoContas modo);
StatementQuery anexo14PassivoSql(ModoContas modo);

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QDate>
#include <QString>

namespace tessela::budget {

// The two ways Anexo 02A reads the revenue: over RECEITA_NIVEL alone, or with the deductions of
// the state audit layout taken from RECEITA_NIVEL_DEDUCOES_TCE (lines whose code begins with 95).
enum class Anexo02AVariant { Plain, Deductions };

// The first reference of the deductions table (RECORC_DEDUCOES, in the order of the deduction
// codes) cut to its first two characters, as REC; no row when the table is empty.
StatementQuery queryReferenciaDeducoes();

// The variant of a first reference: "95" selects the deductions, anything else (or none) the
// plain variant.
Anexo02AVariant variantFor(const QString &rec);

// Query1: one row per revenue heading of levels 1 to 7 that has budget lines in the run's scope
// (RECDIS.EXTRA = 'N', VarFILTROR appended to each part), with the revenue collected from dataIni
// to dataFim in the column of its level: V1 for level 1, V2 to V4 for levels 2 to 4, V5 for
// levels 5 to 7; the other four columns 0. A level whose name is null yields no row. Columns
// CODRE, NOMRE, V5, V4, V3, V2, V1.
//
// Plain: seven parts over RECEITA_NIVEL joined by UNION (identical rows once). Deductions:
// fourteen parts joined by UNION ALL, the first seven over RECEITA_NIVEL without the lines whose
// code begins with 95, the other seven over RECEITA_NIVEL_DEDUCOES_TCE; so a deduction line counts
// once, through the second procedure.
StatementQuery queryAnexo02A(Anexo02AVariant variant, QDate dataIni, QDate dataFim,
                             const QString &VarFILTROR);

} // namespace tessela::budget

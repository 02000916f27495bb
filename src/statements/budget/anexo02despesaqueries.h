// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QString>
#include <QStringList>

namespace tessela::budget {

// The four statements of the expenditure by economic nature. They differ only in the
// administrative grouping above the economic one (category, group, modality, element and the
// full classification code): none (02B), the branch PODER (02C), then the órgão ORGAO (02D), then
// the unit UNIDADE (02E), all three columns of the budget line (DESDIS).
enum class Anexo02Despesa { B, C, D, E };

// The administrative columns of a member, outermost first: {}, {PODER}, {PODER, ORGAO} or
// {PODER, ORGAO, UNIDADE}.
QStringList administrativeColumns(Anexo02Despesa member);

// The committed amounts of DESPES (joined to its budget line DESDIS) per administrative grouping
// and economic classification: the administrative columns, CATEGORIA, GRUPO, MODALIDADE,
// ELEMENTO, CATEC and SUM(VADEM) AS VADEM. Rows: 02B every commitment whose budget line has a
// category (extra-budgetary lines are not left out), the others the budget lines with
// DESDIS.EXTRA = 'N'; then the reserve clause RD and the run's VarFILTROD (which holds the scope
// and the end date; there is no lower date bound), both appended verbatim.
StatementQuery queryAnexo02Despesa(Anexo02Despesa member, const QString &RD,
                                   const QString &VarFILTROD);

// Whether an element prints its classification lines: the keys under which some commitment has a
// sub-element (DESDOBRO other than '00'), over the whole database (no scope, date or reserve
// condition). 02B: CATEGORIA, GRUPO, MODALIDADE, ELEMENTO of DESPES; 02D and 02E: the branch and
// órgão of the budget line before them, so 02E decides for the whole órgão, not the unit. 02C
// prints its lines always and has no such query (empty text).
StatementQuery queryDesdobros(Anexo02Despesa member);

} // namespace tessela::budget

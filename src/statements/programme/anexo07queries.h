// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QString>

namespace tessela::programme {

// The queries of Anexo 07 (functions, sub-functions and programmes by project and activity). The
// type of the project/activity in TABPROJATIV decides: 1 project; 2, 3 and 4 activity; a code
// missing from TABPROJATIV, or of another type, is neither, and its commitments are listed all
// the same, without a class.

// QueryAnexo7: one row per functional-programmatic code of the budget lines not marked
// extra-budgetary (DESDIS.EXTRA <> 'S') that have at least one commitment, of any date, passing
// the run's VarFILTROD. Columns FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO and TIPO (the
// project/activity's type; null when it has no register).
StatementQuery queryAnexo7(const QString &VarFILTROD);

// The committed totals per CFPRO: TPROJETO (type 1), TATIVIDADE (types 2 to 4) and
// TSEMCLASSIFICACAO (no register, or another type), as double
// precision, every commitment up to the period's end (VarFILTROR), the RD clause applied, of the
// lines that can be listed (not extra-budgetary: the restos of earlier years do not count).
StatementQuery queryTotais7(const QString &RD, const QString &VarFILTROR);

// The name tables, each COD and NOME: qrFuncao, qrSubFuncao, qrPrograma and qrProjAtiv.
StatementQuery queryFuncao7();
StatementQuery querySubfuncao7();
StatementQuery queryPrograma7();
StatementQuery queryProjAtiv7();

} // namespace tessela::programme

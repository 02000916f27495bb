// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QString>

namespace tessela::programme {

// The query of Anexo 09 (expenditure by órgão, budget unit and function).

// QueryAnexo9: the committed total per (ORG = DESDIS.PODER, UNID = DESDIS.ORGAO, FUNCAO) of the
// exercise's budget (DESDIS.EXTRA = 'N'), the RD clause and the run's VarFILTROD (conditions over
// DESPES and DESDIS with the period's end on DESPES.DATAE) applied. TOTAL is double precision.
StatementQuery queryAnexo9(const QString &RD, const QString &VarFILTROD);

// The name tables: qrOrgao (COD, NOME of TABPODER), qrUnidade (PODER, COD, NOME of TABORGAO) and
// qrFuncao (COD, NOME of TABFUNCAO).
StatementQuery queryOrgao9();
StatementQuery queryUnidade9();
StatementQuery queryFuncao9();

} // namespace tessela::programme

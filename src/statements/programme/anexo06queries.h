// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QString>

namespace tessela::programme {

// The queries of Anexo 06 (the work programme by órgão and budget unit). A project is a line
// whose project/activity code begins with an odd digit, an activity one that begins with an even
// digit; a code that does not begin with a digit (or none) is neither, and its commitments are
// listed all the same, without a class.

// QueryAnexo6: one row per project/activity line of the exercise's budget (DESDIS.EXTRA = 'N')
// that has at least one commitment, of any date, passing the run's VarFILTROD (conditions over
// DESPES and DESDIS, no date); the reserve clause is not applied. Columns ORG (DESDIS.PODER), UNID
// (DESDIS.ORGAO), FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO.
StatementQuery queryAnexo6(const QString &VarFILTROD);

// The committed totals per (ORG, UNID, CFPRO): TPROJETO of the project lines, TATIVIDADE of
// the activity lines and TSEMCLASSIFICACAO of the lines that are neither, every commitment up to
// the period's end (VarFILTROR carries the date condition), reserve commitments left out by the RD
// clause when PARAMEDU says so. Only the lines that can be listed count (DESDIS.EXTRA = 'N'): the
// restos of earlier years, carried on extra-budgetary lines, are not this exercise's work programme
// even where they share its code.
StatementQuery queryTotais6(const QString &RD, const QString &VarFILTROR);

// The name tables, each COD and NOME: qrOrgao (TABPODER), qrUnidade (TABORGAO, with its PODER),
// QRFUNCAO, QRSUBFUNCAO, QRPROGRAMA and qrProjAtiv.
StatementQuery queryOrgao6();
StatementQuery queryUnidade6();
StatementQuery queryFuncao6();
StatementQuery querySubfuncao6();
StatementQuery queryPrograma6();
StatementQuery queryProjAtiv6();

} // namespace tessela::programme

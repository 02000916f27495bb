// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementquery.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tessela::situacao {

// The few reads of the economic-financial report that no other statement makes. Everything a
// statement also prints is read through that statement's own data unit (Anexo 01, Anexo 09,
// Anexo 10, Anexo 11, the balance analysis, the restos summary). Each query carries its text
// (the run's clause appended verbatim) and the values it binds.

// The revenue headings of levels 1 (economic category) and 2 (origin) of RECTAB: CODRE, NIVEL.
StatementQuery niveisReceitaQuery();

// The payments (DESPAG) of commitments of the exercise's budget (DESDIS.EXTRA 'N', category 9
// left out) dated from `inicio` to `fim`, with the run's VarFILTROD over DESDIS, summed by the
// commitment's CATEGORIA and GRUPO and the line's FUNCAO: columns CATEGORIA, GRUPO, FUNCAO, PAGO.
StatementQuery pagamentosQuery(QDate inicio, QDate fim, const QString &VarFILTROD);

// The function of every budget line of the exercise (EXTRA 'N'), with VarFILTROD: FICHA, FUNCAO.
StatementQuery funcoesDasFichasQuery(const QString &VarFILTROD);

// The restos a pagar of earlier exercises (commitments on the extra-budgetary lines that carry
// them, DESDIS.EXTRA 'S') paid (DESPAG.DTPAG) and cancelled (annulments, PKEMPA set, by DATAE)
// from `inicio` to `fim`, with VarFILTROD over DESDIS, by DESDIS.RPROC ('S' processed):
// columns RPROC, PAGO, CANCELADO (cancellations as positive amounts).
StatementQuery restosAnterioresQuery(QDate inicio, QDate fim, const QString &VarFILTROD);

// The entity and resource-link keys the run's scope holds, over every table that gives the
// restos summary a row (DESCON, DESDIS, FRESPA): EMPRESA (0 when empty), VINGRUPO, VINCODIGO.
// `clause` is the scope's condition built with the alias A and the keyword WHERE.
StatementQuery chavesDoEscopoQuery(const QString &clause);

// The names of the groups of nature of expenditure: GRUPO, NOME (TABGRUPO).
StatementQuery gruposQuery();

// Whether FRESPA holds any row: one row, column LINHAS.
StatementQuery frespaQuery();

} // namespace tessela::situacao

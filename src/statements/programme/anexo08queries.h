// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QDate>
#include <QString>

namespace tessela::programme {

// The queries of Anexo 08 (expenditure by function, sub-function and programme, ordinary and
// linked resources).

// QueryAnexo8: every programme of the budget lines not marked extra-budgetary (DESDIS.EXTRA <>
// 'S') passing the run's VarFILTROD (conditions over DESDIS), with or without commitments, with
// the names of its function, sub-function and programme (null for a code without a register).
// Columns FUNCAO, NFUNCAO_CADASTRO, SUBFUNCAO, NSUBFUNCAO_CADASTRO, PROGRAMA,
// NPROGRAMA_CADASTRO.
StatementQuery queryAnexo8(const QString &VarFILTROD);

// The committed totals per (FUNCAO, SUBFUNCAO, PROGRAMA), every commitment up to dataFim (no
// lower bound), the RD clause and VarFILTROD applied: ORDINARIO, despite its name, is the whole
// committed amount of the lines that can be listed (not extra-budgetary: the restos of earlier
// years do not count); VINCULADO the part whose own resource code has a type in VINCODIGO other
// than 'R' (a code missing from VINCODIGO, or of a null type, counts as ordinary). Both double
// precision.
StatementQuery queryTotais8(QDate dataFim, const QString &RD, const QString &VarFILTROD);

} // namespace tessela::programme

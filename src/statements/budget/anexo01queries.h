// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementquery.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tessela::budget {

// Each query carries its text (the run's filter clause appended verbatim) and the dates it binds.

// The revenue side (SQLATIVO): the revenue collected per level-2 heading, from RECEITA_NIVEL over
// the whole exercise up to the period's end (the revenue side always counts from 1 January), the
// lines of RECDIS with FICHA > 0 and the run's VarFILTROR. Columns CATEGORIA (1 current,
// 2 capital), NOME1, GRUPO (two characters of the level-2 code, or of the line's own code),
// NOME2 and EXECUCAO (double precision).
StatementQuery queryAtivo(int exercise, QDate dataFim, const QString &VarFILTROR);

// The expenditure side (SQLPASSIVO): the committed amounts of DESPES per category and group of
// nature of expenditure on the exercise's budget lines (DESDIS.EXTRA 'N': the restos of earlier
// years, carried on extra-budgetary lines, are not this exercise's expenditure), every commitment
// up to the period's end (reserve commitments count), category 9 (contingency reserve) left out,
// with the run's VarFILTROD over DESDIS. Columns CATEGORIA ("3", "4"), NOME1, GRUPO, NOME2
// (TABGRUPO.NOME) and EXECUCAO (NUMERIC(14,2)).
StatementQuery queryPassivo(QDate dataFim, const QString &VarFILTROD);
// The traces of a printed line: the rows behind it, with the columns NUMERO, DATA, CONTA,
// HISTORICO and VALOR and the same clauses and period as the side's query.
//
// A revenue line (CATEGORIA, GRUPO, NOME2 as printed): the collections (RECLAN) up to the
// period's end on the budget lines that RECEITA_NIVEL files under it — collection number, date,
// the line's revenue code and name, amount.
StatementQuery traceReceitaQuery(int exercise, QDate dataFim, const QString &VarFILTROR,
                                 int categoria, const QString &grupo, const sql::Value &nome2);
// An expenditure line (CATEGORIA, GRUPO): the commitments and their annulments (DESPES) up to the
// period's end — commitment number, date, creditor, history (the description, else the document;
// "ANULAÇÃO" for an annulment), amount.
StatementQuery traceDespesaQuery(QDate dataFim, const QString &VarFILTROD, const QString &categoria,
                                 const QString &grupo);

// Both, in the order the form runs them: revenue, then expenditure.
QList<StatementQuery> anexo01Queries(int exercise, QDate dataFim, const QString &VarFILTROR,
                                     const QString &VarFILTROD);

} // namespace tessela::budget

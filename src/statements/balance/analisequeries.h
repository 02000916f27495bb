// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessela::balance {

// The three reads of the balance analysis. Each query carries its text (the run's entity clause
// appended verbatim) and the values it binds.

// The closing balance SALDO of the chart's summary accounts (CONPLA): BALCO and SALDO of each of
// the codes given, bound one by one; a code missing from the chart has no row.
StatementQuery saldosQuery(const QStringList &codes);

// The cash of the bank accounts: the sum of CREDI − DEBIT of ORDCAI joined to DESCON on CONTA,
// entries up to the closing date, with the entity clause built for the alias DESCON. One row,
// column DISPONIVEL (null when there is no movement).
StatementQuery disponivelQuery(QDate dataFinal, const QString &filtroDescon);

// The ledger sums of the situations and confirmation, in one pass over the patrimonial entries
// (classes 31 to 34) of CONDIA up to the closing date, with the entity clause built for the alias
// CONDIA (which limits CONDIA.DATAE once more to the closing date). Columns:
//   AFA, APA  DEBIT of the opening entries (IE = 1) of classes 31 and 33;
//   PFA, PPA  CREDI of the opening entries of classes 32 and 34;
//   VPF, VAF  CREDI and DEBIT of the entries of groups 321, 323, 324 and 313 whose description
//             begins with "INSC" or "CAN" (upper-cased): the inscriptions and cancellations.
// Each is 0 when no entry qualifies.
StatementQuery razaoQuery(QDate dataFinal, const QString &filtroCondia);

// All three in the order the analysis runs them.
QList<StatementQuery> analiseQueries(const QStringList &codes, QDate dataFinal,
                                     const QString &filtroCondia, const QString &filtroDescon);

} // namespace tessela::balance

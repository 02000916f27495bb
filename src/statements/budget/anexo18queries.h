// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QString>

namespace tessela::budget {

// The payments of grants, subsidies and contributions (Query1): every payment of VIEWVAPAG on a
// commitment of element 41, 42 or 43, with the commitment's category (as grupo) and economic
// classification, and its beneficiary's name and address from DESFOR. The run's VarFILTROD is
// appended verbatim: resource-link conditions over DESPES, the entity condition over DESDIS and
// A.DTPAG as the date column (payments up to the period's final date). Columns GRUPO, CATEC,
// DTPAG, VAPAG, NOME, ENDER, CEP, CEPCI.
//
// A commitment whose beneficiary is missing from DESFOR keeps its payments (with empty name and
// address): the list of grants paid never loses an amount.
StatementQuery queryAnexo18(const QString &VarFILTROD);

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

#include <QString>

#include <vector>

namespace tessela {
class DataSet;
}

namespace tessela::balance {

// What the Balanço Patrimonial of the 2009 model decides while it prints.

// The caption of a section's footer, which carries the running total of its side: Ativo
// 1 "SOMA DO ATIVO REAL", 2 "SOMA DO ATIVO REAL + SALDO PATRIMONIAL", 3 "TOTAL GERAL" (Passivo
// alike); another section keeps the design caption ("SUBTOTAL", "TOTAL").
QString legendaDaSecao(bool ativo, int grupo);

// The running total of VALOR1 at every line: the side's sum from its first line down to it
// (sections do not restart it).
std::vector<Money> somasAcumuladas(const DataSet &lado);

// A line prints unless its title is its N4 heading's (in the synthetic mode the sub-group line
// is its own heading, which already shows title and sum).
bool linhaImpressa(const QString &titco, const QString &nome4);

// The dotted rule under an N4 sum: on the Ativo only when the group's first line prints; on the
// Passivo always.
bool sublinhadoImpresso(bool ativo, const QString &titcoPrimeiraLinha, const QString &nome4);

} // namespace tessela::balance

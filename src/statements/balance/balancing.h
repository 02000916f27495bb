// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linetrace.h"
#include "money.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessela::balance {

// The sums of the two sides of the budget balance (2009 model): revenue forecast, execution and
// difference (RP, RE, RD) and expenditure fixation, execution and difference (DP, DE, DD).
struct BalancoTotals
{
    Money RP, RE, RD;
    Money DP, DE, DD;
};

// The twelve captions of the balancing lines, as printed with "#,0.00". The deficit closes the
// revenue side, the surplus the expenditure side, so that each side's total is the larger of the
// two sums in every column.
struct BalancingLabels
{
    QString PDEFICIT, EDEFICIT, DDEFICIT;
    QString RPTOTAL, RETOTAL, RDTOTAL;
    QString PSUPERAVIT, ESUPERAVIT, DSUPERAVIT;
    QString DPTOTAL, DETOTAL, DDTOTAL;
};

// The format of the balancing captions.
inline const QString FormatoBalanco = QStringLiteral("#,0.00");

// The balancing lines. A line that does not apply shows "0,00". Where a line is made of other
// lines, it reads their captions back (parseFormattedAmount), so the figures are combined at two
// decimals exactly as they were printed.
BalancingLabels balancingLabels(const BalancoTotals &totals);

// The printed amounts a balancing caption is made of, by its item name (PDEFICIT … DDTOTAL): a
// deficit or surplus is the larger side's sum less the smaller's (nothing when it does not
// apply), a difference its execution less its forecast, a total the side's sum and its balancing
// amount. nullopt for any other name.
std::optional<std::vector<TracePart>>
balancingParts(const QString &item, const BalancoTotals &totals, const BalancingLabels &labels);

} // namespace tessela::balance

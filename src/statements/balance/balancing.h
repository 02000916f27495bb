#pragma once

#include "money.h"

#include <QString>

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

} // namespace tessela::balance

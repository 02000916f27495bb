#include "balancing.h"

#include "numberformat.h"

namespace tessela::balance {

namespace {

QString shown(Money value)
{
    return formatFloat(FormatoBalanco, value);
}

// The amount a caption prints.
Money printed(const QString &caption)
{
    return parseFormattedAmount(caption);
}

} // namespace

BalancingLabels balancingLabels(const BalancoTotals &t)
{
    const QString zero = QStringLiteral("0,00");
    BalancingLabels l;
    // Deficit: the expenditure side is larger, the revenue side is closed with the difference.
    l.PDEFICIT = t.RP < t.DP ? shown(t.DP - t.RP) : zero;
    l.EDEFICIT = t.RE < t.DE ? shown(t.DE - t.RE) : zero;
    l.DDEFICIT = shown(printed(l.EDEFICIT) - printed(l.PDEFICIT));
    l.RPTOTAL = shown(t.RP + printed(l.PDEFICIT));
    l.RETOTAL = shown(t.RE + printed(l.EDEFICIT));
    l.RDTOTAL = shown(t.RD + printed(l.DDEFICIT));
    // Surplus: the revenue side is larger, the expenditure side is closed with the difference.
    l.PSUPERAVIT = t.RP > t.DP ? shown(t.RP - t.DP) : zero;
    l.ESUPERAVIT = t.RE > t.DE ? shown(t.RE - t.DE) : zero;
    l.DSUPERAVIT = shown(printed(l.ESUPERAVIT) - printed(l.PSUPERAVIT));
    l.DPTOTAL = shown(t.DP + printed(l.PSUPERAVIT));
    l.DETOTAL = shown(t.DE + printed(l.ESUPERAVIT));
    l.DDTOTAL = shown(t.DD + printed(l.DSUPERAVIT));
    return l;
}

} // namespace tessela::balance

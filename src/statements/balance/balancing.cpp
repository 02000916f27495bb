#include "balancing.h"

#include "balancingline.h"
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
    const auto caption = [&zero](Money amount) {
        return amount.isZero() ? zero : shown(amount);
    };
    const BalancingLine previsao = balancingLine(t.RP, t.DP);
    const BalancingLine execucao = balancingLine(t.RE, t.DE);
    BalancingLabels l;
    // Deficit: the expenditure side is larger, the revenue side is closed with the difference.
    l.PDEFICIT = caption(previsao.deficit);
    l.EDEFICIT = caption(execucao.deficit);
    l.DDEFICIT = shown(printed(l.EDEFICIT) - printed(l.PDEFICIT));
    l.RPTOTAL = shown(t.RP + printed(l.PDEFICIT));
    l.RETOTAL = shown(t.RE + printed(l.EDEFICIT));
    l.RDTOTAL = shown(t.RD + printed(l.DDEFICIT));
    // Surplus: the revenue side is larger, the expenditure side is closed with the difference.
    l.PSUPERAVIT = caption(previsao.surplus);
    l.ESUPERAVIT = caption(execucao.surplus);
    l.DSUPERAVIT = shown(printed(l.ESUPERAVIT) - printed(l.PSUPERAVIT));
    l.DPTOTAL = shown(t.DP + printed(l.PSUPERAVIT));
    l.DETOTAL = shown(t.DE + printed(l.ESUPERAVIT));
    l.DDTOTAL = shown(t.DD + printed(l.DSUPERAVIT));
    return l;
}

} // namespace tessela::balance

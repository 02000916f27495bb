// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancing.h"

#include "balancingline.h"
#include "numberformat.h"

namespace tessela::balance {

namespace {

// Formats with "#,0.00", the only format the balancing captions use.
QString shown(Money value)
{
    return formatFloat(FormatoBalanco, value);
}

// The amount a caption prints.
Money printed(const QString &caption)
{
    // Reads a caption back, so later arithmetic uses the amount exactly as it was printed at two
    // decimals.
    return parseFormattedAmount(caption);
}

} // namespace

// For each column, balancingLine supplies a deficit and a surplus from the revenue and expenditure
// sums. Differences and totals are then built from the printed captions. For example, PDEFICIT
// "100,00" and EDEFICIT "250,00" give DDEFICIT 150,00, and RPTOTAL becomes RP plus 100.
BalancingLabels balancingLabels(const BalancoTotals &t)
{
    // A zero amount gets this fixed caption instead of a formatted one.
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
    // The difference column of a balancing row is execution less forecast, both read back from
    // their captions.
    l.DDEFICIT = shown(printed(l.EDEFICIT) - printed(l.PDEFICIT));
    l.RPTOTAL = shown(t.RP + printed(l.PDEFICIT));
    l.RETOTAL = shown(t.RE + printed(l.EDEFICIT));
    // The difference total adds the printed difference deficit, not one recomputed from the
    // totals.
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

// The item name is compared case-insensitively, through toUpper. The strings below are the section
// and column titles that each part is labelled with.
std::optional<std::vector<TracePart>> balancingParts(const QString &item, const BalancoTotals &t,
                                                     const BalancingLabels &l)
{
    const QString receita = QStringLiteral("R E C E I T A - ");
    const QString despesa = QStringLiteral("D E S P E S A - ");
    const QString previsao = QStringLiteral("PREVISÃO");
    const QString fixacao = QStringLiteral("FIXAÇÃO");
    const QString execucao = QStringLiteral("EXECUÇÃO");
    const QString diferenca = QStringLiteral("DIFERENÇA");
    const QString soma = QStringLiteral("SOMA");
    const QString deficit = QStringLiteral("DEFICIT");
    const QString superavit = QStringLiteral("SUPERAVIT");
    const auto part = [](const QString &title, const QString &where, Money amount, int sign = 1) {
        return TracePart{title, where, amount, sign};
    };
    // A deficit or surplus that applies: the larger sum less the smaller.
    const auto gap = [&](const QString &caption, TracePart larger, TracePart smaller) {
        if (printed(caption).isZero())
            return std::vector<TracePart>{};
        smaller.sign = -1;
        return std::vector<TracePart>{larger, smaller};
    };
    const QString name = item.toUpper();
    if (name == QLatin1String("PDEFICIT"))
        return gap(l.PDEFICIT, part(soma, despesa + fixacao, t.DP),
                   part(soma, receita + previsao, t.RP));
    if (name == QLatin1String("EDEFICIT"))
        return gap(l.EDEFICIT, part(soma, despesa + execucao, t.DE),
                   part(soma, receita + execucao, t.RE));
    // A difference always has two parts, even when both captions are "0,00".
    if (name == QLatin1String("DDEFICIT"))
        return std::vector{part(deficit, receita + execucao, printed(l.EDEFICIT)),
                           part(deficit, receita + previsao, printed(l.PDEFICIT), -1)};
    // A total is the side's sum plus its printed balancing amount.
    if (name == QLatin1String("RPTOTAL"))
        return std::vector{part(soma, receita + previsao, t.RP),
                           part(deficit, receita + previsao, printed(l.PDEFICIT))};
    if (name == QLatin1String("RETOTAL"))
        return std::vector{part(soma, receita + execucao, t.RE),
                           part(deficit, receita + execucao, printed(l.EDEFICIT))};
    if (name == QLatin1String("RDTOTAL"))
        return std::vector{part(soma, receita + diferenca, t.RD),
                           part(deficit, receita + diferenca, printed(l.DDEFICIT))};
    if (name == QLatin1String("PSUPERAVIT"))
        return gap(l.PSUPERAVIT, part(soma, receita + previsao, t.RP),
                   part(soma, despesa + fixacao, t.DP));
    if (name == QLatin1String("ESUPERAVIT"))
        return gap(l.ESUPERAVIT, part(soma, receita + execucao, t.RE),
                   part(soma, despesa + execucao, t.DE));
    if (name == QLatin1String("DSUPERAVIT"))
        return std::vector{part(superavit, despesa + execucao, printed(l.ESUPERAVIT)),
                           part(superavit, despesa + fixacao, printed(l.PSUPERAVIT), -1)};
    if (name == QLatin1String("DPTOTAL"))
        return std::vector{part(soma, despesa + fixacao, t.DP),
                           part(superavit, despesa + fixacao, printed(l.PSUPERAVIT))};
    if (name == QLatin1String("DETOTAL"))
        return std::vector{part(soma, despesa + execucao, t.DE),
                           part(superavit, despesa + execucao, printed(l.ESUPERAVIT))};
    if (name == QLatin1String("DDTOTAL"))
        return std::vector{part(soma, despesa + diferenca, t.DD),
                           part(superavit, despesa + diferenca, printed(l.DSUPERAVIT))};
    // Any name outside the twelve balancing items gives nullopt.
    return std::nullopt;
}

} // namespace tessela::balance

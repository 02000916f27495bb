// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmecolumns.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::programme::columns {

using namespace report;
using frame::roman;

QRectF amountBox(double width, int column, double top)
{
    // Columns fill the last 90 mm of the width. With width 200, column 0 starts at 110.5, column 1
    // at 140.5 and column 2 at 170.5 mm. Each is 29 mm wide, leaving 0.5 mm on each side.
    return QRectF(width - (3 - column) * AmountWidth + 0.5, top, AmountWidth - 1, LineHeight);
}

QRectF textBox(double width, double left, double top)
{
    // The box ends 1 mm short of the amount area. With width 200 and left 31, the width is 200 −
    // 90 − 31 − 1 = 78 mm, ending at 109 mm.
    return QRectF(left, top, width - 3 * AmountWidth - left - 1, LineHeight);
}

double addCaptions(Band &band, double width, double top, const QStringList &amounts)
{
    const FontSpec bold = roman(TextSize, true);
    // The rules are drawn at top and at top + 0.8 + 3.5 + 0.7 = top + 5. The returned 5.5 mm
    // leaves 0.5 mm below the second rule.
    band.items.push_back(items::rule(0, top, width));
    const double y = top + 0.8;
    band.items.push_back(
        items::label(QStringLiteral("CODIGO"), QRectF(0.5, y, CodeWidth - 1, LineHeight), bold));
    band.items.push_back(
        items::label(QStringLiteral("ESPECIFICACAO"), textBox(width, CodeWidth + 1, y), bold));
    // amounts.value(c) yields an empty caption when fewer than three are given.
    for (int c = 0; c < 3; ++c)
        band.items.push_back(
            items::label(amounts.value(c), amountBox(width, c, y), bold, Alignment::Right));
    band.items.push_back(items::rule(0, y + LineHeight + 0.7, width));
    return LineHeight + 2;
}

void addAmounts(Band &band, double width, double top, const AmountFields &fields,
                const std::array<bool, 3> &blankWhenZero)
{
    for (int c = 0; c < 3; ++c) {
        ReportItem item = items::amount(fields[std::size_t(c)], amountBox(width, c, top),
                                        roman(TextSize), frame::FormatoValor);
        item.blankWhenZero = blankWhenZero[std::size_t(c)];
        band.items.push_back(item);
    }
}

double addSums(Band &band, double width, double top, const AmountFields &fields,
               const QString &group, bool bold, bool ruleUnder)
{
    for (int c = 0; c < 3; ++c)
        band.items.push_back(items::sum(fields[std::size_t(c)], amountBox(width, c, top),
                                        roman(TextSize, bold), frame::FormatoValor, group));
    // With the rule, the height grows by 0.6 mm to cover the rule at top + 3.7.
    if (!ruleUnder)
        return LineHeight;
    addShortRule(band, width, top + LineHeight + 0.2);
    return LineHeight + 0.6;
}

void addShortRule(Band &band, double width, double top)
{
    // The rule starts 0.5 mm into column 0 and runs 89.5 mm, ending exactly at `width`.
    band.items.push_back(items::rule(width - 3 * AmountWidth + 0.5, top, 3 * AmountWidth - 0.5));
}

} // namespace tessela::programme::columns

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>
#include <QStringList>

#include <array>

// The column grid the portrait statements of this family share: a code at the left, the
// ESPECIFICAÇÃO column beside it and three amount columns at the right ("PROJETOS", "ATIVIDADES",
// "T O T A L" or "ORDINARIO", "VINCULADO", "T O T A L"). Amounts are 8 pt, "#,0.00;-#,0.00",
// right-aligned. Positions in millimetres from the left margin; `width` is the printable width.
namespace tessela::programme::columns {

inline constexpr double TextSize = 8;     // points: data, headings, totals
inline constexpr double LineHeight = 3.5; // mm of one text line
inline constexpr double CodeWidth = 30;   // mm of the code column
inline constexpr double AmountWidth = 30; // mm of each amount column

using AmountFields = std::array<QString, 3>;

// The rectangle of amount column 0, 1 or 2 at `top`.
QRectF amountBox(double width, int column, double top);
// The ESPECIFICAÇÃO column: from `left` to the first amount column.
QRectF textBox(double width, double left, double top);

// "CODIGO", "ESPECIFICACAO" and the three captions between two full-width rules at `top`;
// returns the height taken.
double addCaptions(report::Band &band, double width, double top, const QStringList &amounts);

// The three amounts of the row (blank when zero where asked), regular.
void addAmounts(report::Band &band, double width, double top, const AmountFields &fields,
                const std::array<bool, 3> &blankWhenZero = {false, false, false});

// The three sums over one instance of `group` (the whole report when empty), computed ahead so
// that a header prints its own totals, in bold when asked, with a short rule under them when
// asked. Returns the height taken.
double addSums(report::Band &band, double width, double top, const AmountFields &fields,
               const QString &group, bool bold, bool ruleUnder);

// A rule under the three amount columns.
void addShortRule(report::Band &band, double width, double top);

} // namespace tessela::programme::columns

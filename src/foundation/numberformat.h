// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tessela {

namespace detail {
struct DecimalText;
}

// A display format for numbers in the report fields' notation, printed with Brazilian
// separators (thousands '.', decimal ',').
//
// Up to three sections separated by ';': positive;negative;zero. Inside a section:
//   '0'  a digit that always prints (before the point: minimum integer digits;
//        after it: a fixed decimal);
//   '#'  a digit that prints only when significant (after the point: an optional decimal);
//   ','  anywhere in the integer part: group thousands;
//   '.'  the decimal point, printed as ','; a point with no digit placeholder after it is
//        literal text and prints as '.' ("0." prints 3 as "3.": classification digits);
//   "…" or '…'  quoted literal text; any other character is literal text and prints as is
//        before or after the number.
// A negative value is formatted from its absolute value with the negative section, whose
// literals carry the sign ("-#,0.00" or "(#,0.00)"); with no negative section it gets a leading
// '-'. The zero section is used when the value shown is zero. An empty section falls back to
// the positive one.
// Values are rounded half away from zero to the decimals shown (exactly, in decimal; a double
// is taken at its shortest round-trip decimal). A value that rounds to zero is zero: it uses the
// zero section and never prints as "-0,00".
class NumberFormat
{
public:
    explicit NumberFormat(QStringView pattern);

    QString pattern() const { return m_pattern; }

    QString format(Money value) const;
    // NaN and infinities print as "NAN", "INF" and "-INF".
    QString format(double value) const;
    QString format(std::int64_t value) const;
    QString format(int value) const { return format(std::int64_t(value)); }

private:
    struct Section
    {
        QString prefix;        // literal text before the number
        QString suffix;        // literal text after the number
        bool grouping = false; // thousands separators in the integer part
        int minIntegerDigits = 0;
        int minDecimals = 0;    // '0' after the point
        int maxDecimals = 0;    // '0' and '#' after the point
        bool isEmpty = true;    // nothing written in this section
        bool hasNumber = false; // has digit placeholders (else it prints its literals only)
    };

    static Section parseSection(QStringView text);
    QString formatDecimal(const detail::DecimalText &value) const;
    static QString formatNumber(const Section &section, const detail::DecimalText &value);

    QString m_pattern;
    std::array<Section, 3> m_sections;
    int m_sectionCount = 1;
};

// The report fields' FormatFloat: NumberFormat(pattern).format(value).
QString formatFloat(QStringView pattern, double value);
QString formatFloat(QStringView pattern, Money value);

// Reads back an amount from the text of a label printed with a display format: keeps only the
// digits, the last ',' as the decimal point (every '.' is a thousands separator) and a sign in
// the first non-blank position ('-' or '(' count as negative). "1.234,56" is 1234,56,
// "(12,00)" is -12 and "" is zero. Decimals beyond four are rounded half away from zero.
// Throws UserError when the digits do not fit in a Money.
Money parseFormattedAmount(QStringView text);

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "numberformat.h"

#include "decimaltext.h"

#include <QList>

#include <cmath>
#include <stdexcept>

namespace tessela {

namespace {

// Used on output only; parseFormattedAmount reads the decimal separator back from printed labels.
constexpr QChar ThousandsSeparator = u'.';
constexpr QChar DecimalSeparator = u',';

// The decimals an empty pattern shows: the value's own digits, as far as a double has them.
constexpr int GeneralDecimals = 18;

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool isNumberChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Splits at ';' outside quotes; at most three sections.
QList<QStringView> splitSections(QStringView pattern)
{
    // A ';' inside quotes does not split; after two splits the loop stops, the third section ends
    // at the next ';' and anything after it is dropped, e.g. "#;-#;0;x" gives "#", "-#" and "0".
    QList<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(pattern.mid(start, i - start));
            start = i + 1;
            if (sections.size() == 2)
                break;
        }
    }
    if (sections.size() < 3) {
        QStringView rest = pattern.mid(start);
        const qsizetype cut = sections.size() == 2 ? rest.indexOf(u';') : -1;
        sections.append(cut >= 0 ? rest.left(cut) : rest);
    }
    return sections;
}

QString groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    // A separator goes before each digit that has a multiple of three digits to its right, so
    // "1234567" becomes "1.234.567"; three digits or fewer get none.
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ThousandsSeparator;
        out += digits[i];
    }
    return out;
}

} // namespace

NumberFormat::NumberFormat(QStringView pattern)
    : m_pattern(pattern.toString())
{
    const QList<QStringView> sections = splitSections(pattern);
    m_sectionCount = int(sections.size());
    for (int i = 0; i < m_sectionCount; ++i)
        m_sections[i] = parseSection(sections[i]);
    // An empty positive section, as in an empty pattern or ";-0", becomes a general format: at
    // least one integer digit, up to 18 decimals and no fixed ones, so 2.5 prints "2,5".
    if (m_sections[0].isEmpty) {
        // No pattern: the value's own digits, no grouping.
        m_sections[0].isEmpty = false;
        m_sections[0].hasNumber = true;
        m_sections[0].minIntegerDigits = 1;
        m_sections[0].maxDecimals = GeneralDecimals;
    }
}

NumberFormat::Section NumberFormat::parseSection(QStringView text)
{
    Section s;
    s.isEmpty = text.isEmpty();
    enum class Where { Before, InNumber, After } where = Where::Before;
    bool point = false;
    bool zeroSeenInInteger = false;
    // Integer placeholders count from the first '0' on, '#' included: "#,##0" gives a minimum of 1
    // and "0##" a minimum of 3.
    int integerPlaceholdersFromFirstZero = 0;
    int decimalPlaceholders = 0;
    // The position of the last '0' after the point fixes the decimals shown: "0.0#0" fixes three
    // and "0.#0" two.
    int lastZeroDecimal = 0;

    // Text before any placeholder is prefix; once the number has begun, the first literal ends it
    // and everything after, placeholders included, is suffix.
    auto literal = [&](QStringView chars) {
        if (where == Where::Before) {
            s.prefix += chars;
        } else {
            where = Where::After;
            s.suffix += chars;
        }
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isQuote(c)) {
            qsizetype close = text.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the section.
            if (close < 0)
                close = text.size();
            literal(text.mid(i + 1, close - i - 1));
            i = close;
            continue;
        }
        if (where == Where::After || !isNumberChar(c) || (c == u'.' && point)) {
            literal(text.mid(i, 1));
            continue;
        }
        where = Where::InNumber;
        s.hasNumber = true;
        if (c == u'.') {
            point = true;
        } else if (!point) {
            // ',' anywhere in the integer part only turns grouping on; a ',' after the point is
            // ignored.
            if (c == u',') {
                s.grouping = true;
            } else {
                zeroSeenInInteger = zeroSeenInInteger || c == u'0';
                if (zeroSeenInInteger)
                    ++integerPlaceholdersFromFirstZero;
            }
        } else if (c != u',') {
            ++decimalPlaceholders;
            if (c == u'0')
                lastZeroDecimal = decimalPlaceholders;
        }
    }
    s.minIntegerDigits = integerPlaceholdersFromFirstZero;
    s.minDecimals = lastZeroDecimal;
    s.maxDecimals = decimalPlaceholders;
    // A point with no digit after it is literal text: "0." prints "3.".
    if (point && decimalPlaceholders == 0)
        s.suffix.prepend(u'.');
    return s;
}

QString NumberFormat::formatNumber(const Section &section, const detail::DecimalText &value)
{
    if (!section.hasNumber)
        return section.prefix + section.suffix;
    detail::DecimalText d = value;
    // Rounds to the most decimals shown, then drops trailing zeros down to the fixed count: "0.0#"
    // prints 2.5 as "2,5" and 2.567 as "2,57".
    d.roundTo(section.maxDecimals);
    d.trimFraction(section.minDecimals);
    QString integer = QString::fromLatin1(d.integer);
    // Pads with zeros up to the minimum; with none, as in "#.00", a value below one prints no
    // integer digit: 0.5 gives ",50".
    if (integer.size() < section.minIntegerDigits)
        integer.prepend(QString(section.minIntegerDigits - integer.size(), u'0'));
    if (section.grouping)
        integer = groupThousands(integer);
    QString fraction = QString::fromLatin1(d.fraction);
    if (fraction.size() < section.minDecimals)
        fraction.append(QString(section.minDecimals - fraction.size(), u'0'));
    QString out = section.prefix + integer;
    if (!fraction.isEmpty())
        out += DecimalSeparator + fraction;
    return out + section.suffix;
}

QString NumberFormat::formatDecimal(const detail::DecimalText &value) const
{
    const Section &positive = m_sections[0];
    const bool hasNegative = m_sectionCount >= 2 && !m_sections[1].isEmpty;
    const bool hasZero = m_sectionCount >= 3 && !m_sections[2].isEmpty;

    const Section &chosen = value.negative && hasNegative ? m_sections[1] : positive;
    detail::DecimalText magnitude = value;
    magnitude.negative = false;
    // Rounding once with the decimals of the section that will print lets a value that only rounds
    // to zero take the zero path without a sign: -0.004 with "0.00;-0.00" prints "0,00". A
    // negative section with only literals rounds with the positive section's decimals.
    magnitude.roundTo(chosen.hasNumber ? chosen.maxDecimals : positive.maxDecimals);

    if (magnitude.isZero())
        return formatNumber(hasZero ? m_sections[2] : positive, magnitude);
    if (!value.negative)
        return formatNumber(positive, magnitude);
    if (hasNegative)
        return formatNumber(m_sections[1], magnitude);
    // Without a negative section the '-' goes before the positive section's prefix.
    return u'-' + formatNumber(positive, magnitude);
}

QString NumberFormat::format(Money value) const
{
    return formatDecimal(detail::DecimalText::fromScaled(value.raw(), 4));
}

QString NumberFormat::format(double value) const
{
    // NaN and infinities are handled first because DecimalText::fromDouble accepts only finite
    // values.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return formatDecimal(detail::DecimalText::fromDouble(value));
}

QString NumberFormat::format(std::int64_t value) const
{
    return formatDecimal(detail::DecimalText::fromScaled(value, 0));
}

QString formatFloat(QStringView pattern, double value)
{
    return NumberFormat(pattern).format(value);
}

QString formatFloat(QStringView pattern, Money value)
{
    return NumberFormat(pattern).format(value);
}

Money parseFormattedAmount(QStringView text)
{
    text = text.trimmed();
    detail::DecimalText d;
    // Only the first character after trimming decides the sign; a '-' anywhere else is ignored.
    d.negative = !text.isEmpty() && (text.front() == u'-' || text.front() == u'(');
    // Only the last ',' is the decimal point; every non-digit, '.' included, is skipped, so
    // "1.234,56" reads integer 1234 and fraction 56.
    const qsizetype point = text.lastIndexOf(DecimalSeparator);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            (point >= 0 && i > point ? d.fraction : d.integer).append(char(c.unicode()));
    }
    // Leading zeros are removed to keep DecimalText's rule; text with no digits reads as zero.
    while (d.integer.startsWith('0'))
        d.integer.remove(0, 1);
    d.roundTo(4);
    std::int64_t raw = 0;
    if (!d.toScaled(4, raw))
        detail::refuseAmountOutOfRange();
    return Money::fromRaw(raw);
}

} // namespace tessela

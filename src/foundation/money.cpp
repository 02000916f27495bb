// SPDX-License-Identifier: GPL-3.0-or-later

#include "money.h"

#include "decimaltext.h"
#include "usererror.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tessela {

namespace {

constexpr int MoneyDecimals = 4; // Money::Scale == 10^4

using Int128 = __int128;

// Shared by fromDouble and fromScaled: rounds the exact decimal to four places first, then packs
// it, throwing UserError instead of wrapping when it exceeds int64.
Money fromDecimal(detail::DecimalText d)
{
    d.roundTo(MoneyDecimals);
    std::int64_t raw = 0;
    if (!d.toScaled(MoneyDecimals, raw))
        detail::refuseAmountOutOfRange();
    return Money::fromRaw(raw);
}

// Integer quotient rounded half away from zero; divisor must not be zero.
Int128 divideRounded(Int128 numerator, Int128 divisor)
{
    // Division truncates toward zero, so rounding moves away from zero in the quotient's sign: 7/2
    // gives q=3, r=1 and becomes 4; -7/2 gives -3, r=-1 and becomes -4.
    Int128 q = numerator / divisor;
    Int128 r = numerator % divisor;
    const Int128 absR = r < 0 ? -r : r;
    const Int128 absD = divisor < 0 ? -divisor : divisor;
    if (absR >= absD - absR) // 2|r| >= |d| without overflow
        q += ((numerator < 0) != (divisor < 0)) ? -1 : 1;
    return q;
}

std::int64_t toInt64(Int128 v)
{
    // Narrows a 128-bit result, throwing UserError instead of truncating.
    if (v > Int128(std::numeric_limits<std::int64_t>::max())
        || v < Int128(std::numeric_limits<std::int64_t>::min()))
        detail::refuseAmountOutOfRange();
    return std::int64_t(v);
}

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw UserError(QStringLiteral("O valor calculado não é um número (infinito ou "
                                       "indefinido, como numa divisão por zero)."));
    return fromDecimal(detail::DecimalText::fromDouble(value));
}

Money Money::fromScaled(std::int64_t raw, int scale)
{
    return fromDecimal(detail::DecimalText::fromScaled(raw, scale));
}

std::optional<Money> Money::fromDecimalString(QStringView text)
{
    detail::DecimalText d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    bool point = false;
    bool anyDigit = false;
    // Any character other than a digit or a single '.' makes the text malformed, including a
    // second '.', blanks and a sign after the start.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            (point ? d.fraction : d.integer).append(char(c.unicode()));
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or "." has no digit and is rejected, while ".5" and "5." are accepted.
    if (!anyDigit)
        return std::nullopt;
    // Leading zeros are removed because DecimalText's integer digits must carry none.
    while (d.integer.startsWith('0'))
        d.integer.remove(0, 1);
    d.roundTo(MoneyDecimals);
    std::int64_t raw = 0;
    // Unlike fromDecimal, an out-of-range value gives nullopt here rather than an exception.
    if (!d.toScaled(MoneyDecimals, raw))
        return std::nullopt;
    return fromRaw(raw);
}

std::int64_t Money::toScaled(int scale) const
{
    if (scale < 0)
        throw std::invalid_argument("Money::toScaled: escala negativa");
    // Rounding goes through exact decimal text, so at scale 2 raw 12345 (1,2345) gives 123 and raw
    // 12350 (1,2350) gives 124.
    detail::DecimalText d = detail::DecimalText::fromScaled(m_raw, MoneyDecimals);
    d.roundTo(scale);
    std::int64_t out = 0;
    if (!d.toScaled(scale, out))
        detail::refuseAmountOutOfRange();
    return out;
}

Money Money::roundedToCents() const
{
    // Whole cents times 100 puts the value back in ten-thousandths, e.g. 1,2350 becomes 124 cents
    // and then raw 12400.
    return fromRaw(toScaled(2) * 100);
}

QString Money::toDecimalString() const
{
    const detail::DecimalText d = detail::DecimalText::fromScaled(m_raw, MoneyDecimals);
    QString text;
    if (d.negative)
        text += u'-';
    // Amounts below one have an empty integer part, which prints as "0".
    text += d.integer.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(d.integer);
    text += u'.';
    text += QString::fromLatin1(d.fraction);
    return text;
}

Money Money::multipliedBy(double factor) const
{
    if (!std::isfinite(factor))
        throw UserError(QStringLiteral("O fator de multiplicação do valor não é um número "
                                       "(infinito ou indefinido)."));
    // factor = digits / 10^fraction.size(), exactly as its shortest decimal reads.
    const detail::DecimalText f = detail::DecimalText::fromDouble(factor);
    if (f.isZero() || m_raw == 0)
        return {};
    // The factor's digits without the point form an integer mantissa, e.g. 0.15 gives 15 over two
    // fraction digits; dropping leading zeros makes the 38-digit limit count only significant
    // digits, keeping the mantissa below 10^38, which fits in Int128.
    QByteArray digits = f.integer + f.fraction;
    while (digits.startsWith('0'))
        digits.remove(0, 1);
    if (digits.size() > 38)
        detail::refuseAmountOutOfRange();
    Int128 mantissa = 0;
    for (char c : digits)
        mantissa = mantissa * 10 + (c - '0');
    Int128 product = 0;
    if (__builtin_mul_overflow(Int128(m_raw), mantissa, &product))
        detail::refuseAmountOutOfRange();
    if (f.negative)
        product = -product;
    // |product| < 2^127 < 10^39, so dividing by 10^39 or more rounds to zero.
    if (f.fraction.size() > 38)
        return {};
    Int128 divisor = 1;
    for (qsizetype i = 0; i < f.fraction.size(); ++i)
        divisor *= 10;
    // Dividing by 10^(fraction digits) restores the scale with half-away rounding: raw 10000
    // (1,0000) times 0.15 is 150000/100 = 1500, i.e. 0,1500.
    return fromRaw(toInt64(divideRounded(product, divisor)));
}

Money Money::dividedBy(std::int64_t divisor) const
{
    if (divisor == 0)
        throw std::domain_error("Money::dividedBy: divisão por zero");
    // Int128 arithmetic lets INT64_MIN divided by -1 be computed and then refused by toInt64
    // instead of overflowing.
    return fromRaw(toInt64(divideRounded(m_raw, divisor)));
}

} // namespace tessela

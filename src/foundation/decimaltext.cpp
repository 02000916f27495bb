// SPDX-License-Identifier: GPL-3.0-or-later

#include "decimaltext.h"

#include "usererror.h"

#include <QStringBuilder>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tessela::detail {

namespace {

// The negation runs in unsigned arithmetic, which wraps modulo 2^64. INT64_MIN then gives
// 9223372036854775808 without any signed overflow.
QByteArray magnitudeDigits(std::int64_t raw)
{
    // Unsigned magnitude so that INT64_MIN has one too.
    const std::uint64_t magnitude
        = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    return QByteArray::number(static_cast<qulonglong>(magnitude));
}

void stripLeadingZeros(QByteArray &digits)
{
    qsizetype i = 0;
    // Removes every leading zero, so "000" becomes empty. isZero and toScaled treat an empty part
    // as zero.
    while (i < digits.size() && digits.at(i) == '0')
        ++i;
    digits.remove(0, i);
}

} // namespace

DecimalText DecimalText::fromDouble(double value)
{
    // Scientific shortest round trip: "d[.ddd]e±XX".
    char buffer[64];
    // With no precision given, to_chars writes the shortest form that reads back to the same
    // double. For example, 1234.5 gives "1.2345e+03".
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char *p = buffer;
    const char *end = result.ptr;

    DecimalText d;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    QByteArray digits;
    // Collects the mantissa digits and skips the point: "1.2345" gives "12345".
    while (p < end && *p != 'e') {
        if (*p != '.')
            digits.append(*p);
        ++p;
    }
    int exponent = 0;
    if (p < end && *p == 'e') {
        ++p;
        if (p < end && *p == '+')
            ++p;
        // The '+' is skipped by hand because from_chars takes a '-' sign but not a '+'.
        std::from_chars(p, end, exponent);
    }
    // value = 0.digits * 10^(exponent + 1): the point goes after (exponent + 1) digits.
    const qsizetype pointAt = qsizetype(exponent) + 1;
    // Places the point. For 1234.5, the exponent 3 gives pointAt 4, so the integer is "1234" and
    // the fraction "5". For 0.05 ("5e-02"), pointAt is −1 and the fraction is "05". For 1e+05, the
    // digits "1" are padded to the integer "100000".
    if (pointAt <= 0) {
        d.fraction = QByteArray(-pointAt, '0') + digits;
    } else if (pointAt >= digits.size()) {
        d.integer = digits + QByteArray(pointAt - digits.size(), '0');
    } else {
        d.integer = digits.left(pointAt);
        d.fraction = digits.mid(pointAt);
    }
    stripLeadingZeros(d.integer);
    // −0.0 would otherwise keep its sign and read as a negative zero.
    if (d.isZero())
        d.negative = false;
    return d;
}

DecimalText DecimalText::fromScaled(std::int64_t raw, int scale)
{
    DecimalText d;
    // For raw −12345 at scale 2, the integer is "123" and the fraction "45". For raw 5 at scale 3,
    // the digits are padded to "005", giving an empty integer. For raw 12 at scale −2, the integer
    // is "1200".
    d.negative = raw < 0;
    QByteArray digits = magnitudeDigits(raw);
    if (scale <= 0) {
        d.integer = digits + QByteArray(-scale, '0');
    } else {
        if (digits.size() < scale)
            digits.prepend(QByteArray(scale - digits.size(), '0'));
        d.integer = digits.left(digits.size() - scale);
        d.fraction = digits.right(scale);
    }
    stripLeadingZeros(d.integer);
    return d;
}

bool DecimalText::isZero() const
{
    for (char c : integer)
        if (c != '0')
            return false;
    for (char c : fraction)
        if (c != '0')
            return false;
    return true;
}

void DecimalText::roundTo(int decimals)
{
    // Example at 2 decimals: 9.995 has fraction "995". The dropped '5' rounds up, "99" carries to
    // "00", and the integer "9" carries to "0" and gets a leading "1", giving 10.00. An empty
    // integer also becomes "1".
    if (decimals < 0)
        decimals = 0;
    if (fraction.size() <= decimals)
        return;
    // The dropped part is at least one half exactly when its first digit is 5 or more;
    // a tie (5 followed by zeros) also goes up in magnitude: half away from zero.
    const bool up = fraction.at(decimals) >= '5';
    fraction.truncate(decimals);
    if (up) {
        bool carry = true;
        for (qsizetype i = fraction.size() - 1; carry && i >= 0; --i) {
            if (fraction[i] == '9') {
                fraction[i] = '0';
            } else {
                ++fraction[i];
                carry = false;
            }
        }
        for (qsizetype i = integer.size() - 1; carry && i >= 0; --i) {
            if (integer[i] == '9') {
                integer[i] = '0';
            } else {
                ++integer[i];
                carry = false;
            }
        }
        if (carry)
            integer.prepend('1');
    }
    // Rounding can reach zero, for example −0.004 at 2 decimals, and the sign is then cleared.
    if (isZero())
        negative = false;
}

void DecimalText::trimFraction(int minDecimals)
{
    // "2.500" with minDecimals 2 becomes "2.50". Digits other than trailing zeros are never
    // removed.
    while (fraction.size() > minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
}

bool DecimalText::toScaled(int scale, std::int64_t &out) const
{
    // Refuses more decimals than the scale rather than rounding them. Otherwise the fraction is
    // padded: "12.3" at scale 4 gives 123000.
    if (fraction.size() > scale)
        return false;
    QByteArray digits = integer + fraction + QByteArray(scale - fraction.size(), '0');
    // The digits are empty only when both parts are empty and the scale is 0.
    if (digits.isEmpty())
        digits = "0";
    std::uint64_t magnitude = 0;
    const auto [ptr, ec]
        = std::from_chars(digits.constData(), digits.constData() + digits.size(), magnitude);
    // from_chars reports result_out_of_range for a magnitude beyond 64 bits, and the ptr test
    // catches any non-digit.
    if (ec != std::errc() || ptr != digits.constData() + digits.size())
        return false;
    constexpr auto maxPositive = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative side allows a magnitude one larger. It maps straight to INT64_MIN because
        // negating it as int64 would overflow.
        if (magnitude > maxPositive + 1)
            return false;
        out = magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                           : -std::int64_t(magnitude);
    } else {
        if (magnitude > maxPositive)
            return false;
        out = std::int64_t(magnitude);
    }
    return true;
}

void refuseAmountOutOfRange()
{
    // Always throws. Deciding when a value is out of range is left to the caller.
    throw UserError(QStringLiteral("O valor excede o limite que o módulo aceita "
                                   "(922.337.203.685.477,5807, positivo ou negativo)."));
}

} // namespace tessela::detail

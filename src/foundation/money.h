// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace tessela {

// An exact amount of money: a signed 64-bit count of ten-thousandths of a real
// (fixed point with four decimals). Sums and differences are exact; amounts
// come from the database as NUMERIC (exact) or DOUBLE PRECISION (rounded once,
// see fromDouble) and are formatted only when painted.
class Money
{
public:
    static constexpr std::int64_t Scale = 10000; // units per real

    constexpr Money() = default;

    // From a raw count of ten-thousandths.
    static constexpr Money fromRaw(std::int64_t raw)
    {
        Money m;
        m.m_raw = raw;
        return m;
    }
    // From whole reais and centavos: fromCents(12345) is 123,45.
    static constexpr Money fromCents(std::int64_t cents) { return fromRaw(cents * 100); }
    // From a double, rounded to the nearest ten-thousandth, ties away from zero,
    // after taking the shortest decimal that reads back as the same double
    // (so 0.145 is 0,1450 and 1.00005 is 1,0001, not the binary expansion).
    // Throws UserError for NaN, infinities and magnitudes beyond the range
    // (about 922.337.203.685.477,5807).
    static Money fromDouble(double value);
    // From a scaled integer as a NUMERIC(p, s) column holds it: value = raw / 10^scale.
    // Scales above 4 are rounded half away from zero; a negative scale multiplies by
    // 10^-scale. Throws UserError when the result does not fit.
    static Money fromScaled(std::int64_t raw, int scale);
    // From plain decimal text with '.' as the decimal point ("-1234.5"); nullopt when malformed.
    // Accepts an optional leading '-' or '+', digits with at most one '.', no blanks and no
    // grouping; more than four decimals are rounded half away from zero; out of range is
    // malformed.
    static std::optional<Money> fromDecimalString(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // The scaled integer of a NUMERIC column of the given scale (0..4 exact, rounding half
    // away from zero when the scale is smaller than 4): toScaled(2) for NUMERIC(15,2).
    // Scales 5..18 are exact too. Throws std::invalid_argument for a negative scale and
    // UserError when the scaled value does not fit in 64 bits.
    std::int64_t toScaled(int scale) const;
    // Rounded to two decimals (half away from zero), the way totals are compared "at two decimals".
    Money roundedToCents() const;
    // Plain decimal text with '.' and four decimals ("-1234.5000"); for logs and SQL literals.
    QString toDecimalString() const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr Money abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }

    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Money &operator+=(Money o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    constexpr Money &operator-=(Money o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Multiplication by an integer count; division and percentages are rounded half away from zero.
    // multipliedBy takes the factor's shortest decimal (0.1 is exactly one tenth) and throws
    // UserError for a non-finite factor or a product out of range; dividedBy throws
    // std::domain_error for a zero divisor (a caller's fault) and UserError out of range.
    constexpr Money operator*(std::int64_t n) const { return fromRaw(m_raw * n); }
    Money multipliedBy(double factor) const;
    Money dividedBy(std::int64_t divisor) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace tessela

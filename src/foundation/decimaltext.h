// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <cstdint>

namespace tessela::detail {

// A decimal number as text, exact: sign, integer digits and fraction digits (ASCII '0'..'9').
// The integer digits carry no leading zeros ("" is zero); used to round and format
// amounts without going through binary floating point.
struct DecimalText
{
    bool negative = false;
    QByteArray integer;  // "1234" for 1234.5; empty for 0.5
    QByteArray fraction; // "5" for 1234.5

    // The shortest decimal that reads back as the same double (std::to_chars).
    // Only for finite values.
    static DecimalText fromDouble(double value);
    // raw / 10^scale exactly.
    static DecimalText fromScaled(std::int64_t raw, int scale);

    bool isZero() const;
    // Rounds to the given number of fraction digits, half away from zero (exact).
    void roundTo(int decimals);
    // Drops trailing fraction zeros while more than minDecimals digits remain.
    void trimFraction(int minDecimals);
    // raw * 10^-scale as int64 (fraction must already have at most `scale` digits);
    // false when it does not fit.
    bool toScaled(int scale, std::int64_t &out) const;
};

// Refuses an amount larger than Money holds (UserError): a figure from the database or a typed
// value beyond ±922.337.203.685.477,5807.
[[noreturn]] void refuseAmountOutOfRange();

} // namespace tessela::detail

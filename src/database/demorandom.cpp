// SPDX-License-Identifier: GPL-3.0-or-later

#include "demorandom.h"

#include <cmath>

namespace tessela::database {

std::int64_t DemoRandom::between(std::int64_t low, std::int64_t high)
{
    // The span is computed in unsigned arithmetic, so the full int64 span wraps to 0 instead of
    // overflowing.
    const std::uint64_t range = std::uint64_t(high - low) + 1; // 0 means the full 2^64 range
    if (range == 0)
        return std::int64_t(next());
    // Rejection of the incomplete top block keeps every value equally likely.
    const std::uint64_t limit = (~std::uint64_t(0) / range) * range;
    std::uint64_t x = next();
    while (x >= limit)
        x = next();
    return low + std::int64_t(x % range);
}

double DemoRandom::unit()
{
    // Keeps the top 53 bits, the width of a double's significand, so each result is exact and
    // strictly below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0); // 2^53
}

std::int64_t DemoRandom::amountCents(std::int64_t lowCents, std::int64_t highCents)
{
    // lowCents must be positive for its logarithm to be finite. With 100 and 10000, half the draws
    // fall below 1000.
    const double logLow = std::log(double(lowCents));
    const double logHigh = std::log(double(highCents));
    const auto cents = std::int64_t(std::llround(std::exp(logLow + (logHigh - logLow) * unit())));
    // Clamped because rounding in exp and log can land one cent outside the bounds.
    return cents < lowCents ? lowCents : (cents > highCents ? highCents : cents);
}

int DemoRandom::weighted(const double *weights, int count)
{
    double total = 0;
    for (int i = 0; i < count; ++i)
        total += weights[i];
    double x = unit() * total;
    for (int i = 0; i < count; ++i) {
        if (x < weights[i])
            return i;
        x -= weights[i];
    }
    // Falls back to the last index when floating-point rounding leaves x past every weight.
    return count - 1;
}

std::int64_t DemoRandom::shareCents(std::int64_t totalCents, double low, double high)
{
    const double fraction = low + (high - low) * unit();
    return std::llround(double(totalCents) * fraction);
}

} // namespace tessela::database

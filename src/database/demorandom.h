// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <random>

namespace tessela::database {

// The demo generator's source of chance. The engine is std::mt19937_64, whose output sequence the
// standard fixes; the distributions are our own (the standard library's differ between
// implementations), so one seed gives the same exercise with any compiler.
class DemoRandom
{
public:
    explicit DemoRandom(std::uint64_t seed)
        : m_engine(seed)
    {}

    std::uint64_t next() { return m_engine(); }
    // Uniform integer in [low, high] (both included; low <= high), without modulo bias.
    std::int64_t between(std::int64_t low, std::int64_t high);
    // Uniform double in [0, 1) from the top 53 bits.
    double unit();
    // True with probability p.
    bool chance(double p) { return unit() < p; }
    // An amount in cents between low and high, spread evenly over the orders of magnitude
    // (log-uniform), as invoices are.
    std::int64_t amountCents(std::int64_t lowCents, std::int64_t highCents);
    // An index in [0, count) chosen with the given weights (count > 0, weights >= 0, sum > 0).
    int weighted(const double *weights, int count);
    // A share of total in cents, total * fraction rounded to the cent, for fraction in [low, high].
    std::int64_t shareCents(std::int64_t totalCents, double low, double high);

private:
    std::mt19937_64 m_engine;
};

} // namespace tessela::database

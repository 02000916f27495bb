// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every exercise benchmark shares: its command line, the L exercise it runs on, timing and
// medians.

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace tessela::bench {

// "--dir EXERCISE --rounds N". Prints the usage line and returns false on anything else.
struct BenchOptions
{
    QString dir; // an exercise folder holding VELQ.INI; empty: generate the L exercise
    int rounds = 7;

    bool parse(const QStringList &arguments, const char *usage);
};

// The exercise folder to run on: the one given, or an L exercise generated (seed 1) into a
// temporary folder that lives as long as this object.
class BenchExercise
{
public:
    explicit BenchExercise(const QString &dir);
    const QString &folder() const { return m_folder; }

private:
    QTemporaryDir m_temporary;
    QString m_folder;
};

double median(std::vector<double> values);

template <typename F>
double millis(F &&work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

template <typename F>
double seconds(F &&work)
{
    return millis(work) / 1e3;
}

} // namespace tessela::bench

// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchkit.h"

#include "demoexercise.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace tessela::bench {

// Scans from index 1, past the program name; a flag given last without its value, or any unknown
// word, falls to the usage line and stops the parse.
bool BenchOptions::parse(const QStringList &arguments, const char *usage)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--dir") && i + 1 < arguments.size()) {
            dir = arguments[++i];
        } else if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size()) {
            // A missing, zero or non-numeric count reads as 0 from toInt and is raised to 1, so at
            // least one round always runs.
            rounds = std::max(1, arguments[++i].toInt());
        } else {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
    }
    return true;
}

BenchExercise::BenchExercise(const QString &dir)
    : m_folder(dir)
{
    // A folder given on the command line is used as it stands; only an empty one makes an exercise
    // be generated.
    if (!m_folder.isEmpty())
        return;
    m_folder = m_temporary.path();
    std::printf("generating the L exercise in %s ...\n", qPrintable(m_folder));
    std::fflush(stdout);
    database::DemoExercise(database::DemoOptions{2024, database::DemoSize::L, 1})
        .createFolder(m_folder);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    // Odd sizes take the middle value, even sizes the mean of the two middle ones: {3, 1, 2} gives
    // 2, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace tessela::bench

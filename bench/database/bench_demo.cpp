// SPDX-License-Identifier: GPL-3.0-or-later

// Generates a demo exercise of the given size (default L) in a temporary folder and prints the
// rows written per table, the time and, last, rows_per_s.

#include "demoexercise.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessela::database;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto size = DemoExercise::parseSize(args.value(1, QStringLiteral("L")));
    if (!size) {
        std::fprintf(stderr, "usage: tessela-bench-demo [S|M|L]\n");
        return 2;
    }
    QTemporaryDir dir;
    const DemoStatistics stats = DemoExercise({2024, *size, 1}).createFolder(dir.path());
    QStringList tables = stats.rowsPerTable.keys();
    tables.sort();
    for (const QString &t : tables)
        std::printf("%-16s %lld\n", qPrintable(t), static_cast<long long>(stats.rowsPerTable[t]));
    std::printf("commitments: %lld\n", static_cast<long long>(stats.commitments));
    std::printf("ledger_entries: %lld\n", static_cast<long long>(stats.ledgerEntries));
    std::printf("rows: %lld\n", static_cast<long long>(stats.rows));
    std::printf("seconds: %.1f\n", stats.seconds);
    std::printf("rows_per_s: %lld\n", static_cast<long long>(stats.rowsPerSecond()));
    return 0;
}

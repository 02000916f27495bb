// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

// The benchmark's work written straight on the Firebird OO API, with hand-built messages: the
// baseline the sql layer is compared with.
namespace plain {

struct Totals
{
    std::int64_t rows = 0;
    std::int64_t cents = 0;
    std::int64_t textLength = 0;
};

void insertRows(const QString &database, const QString &table, int rows);
Totals readRows(const QString &database, const QString &table);
Totals runProcedure(const QString &database, int rows);

} // namespace plain

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementrun.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace tessela {

class StatementRegistry;
class Tdm;

namespace runs {

class BatchInteraction;

// What `tessela-batch … trace` was asked to do: open the amounts printed on one line of one
// statement into the rows behind them.
struct TraceBatchOptions
{
    int entry = -1;
    QString line;   // the printed text of the line (its title), matched without regard to case
    QString column; // the field or item of one amount (EXECUCAO, PREVISAO …); empty = all
    ScopeKind scope = ScopeKind::Consolidado;
    QString scopeCode; // entity or group number (digits)
    QString from;      // "dd/mm/yyyy" as given
    QString to;
    bool userFilter = false; // a scope or dates were given
    QString outFile;         // CSV of the rows; empty = none
};

// Reads the command's arguments; answers (--answer) go into the interaction. nullopt with *error
// for bad arguments.
std::optional<TraceBatchOptions> parseTraceArguments(const QStringList &arguments,
                                                     BatchInteraction &interaction, QString *error);
QString traceUsage();

// Runs the statement as the selection dialog would, finds the amounts printed on the line and
// writes, for each, its rows, their sum, the printed amount, the difference and the comparison in
// words to `out` (with --out, the rows as CSV: the file itself for the first amount, then
// <name>-2.csv, <name>-3.csv … for the others). Returns 0 when every amount agrees with its rows,
// 1 when one differs, no printed line has that text or the run failed, 128 + the signal when
// interrupted.
int runTraceBatch(Tdm &dm, const StatementRegistry &registry, BatchInteraction &interaction,
                  const TraceBatchOptions &options, std::FILE *out = stdout);

} // namespace runs
} // namespace tessela

#pragma once

#include "statementrun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace tessela {

class StatementRegistry;
class Tdm;

namespace runs {

class BatchInteraction;

// What `tessela-batch … statements` was asked to do.
struct StatementsBatchOptions
{
    bool all = false;
    QList<int> entries; // list indexes, when not --all
    ScopeKind scope = ScopeKind::Consolidado;
    QString scopeCode; // entity or group number (digits)
    QString from;      // "dd/mm/yyyy" as given
    QString to;
    bool userFilter = false; // a scope or dates were given
    bool publish = false;
    QString outDir;
    QString user;
    QString reservedUser; // the always-allowed publisher, empty unless configured
};

// Reads the command's arguments; answers (--answer) go into the interaction. nullopt with *error
// for bad arguments: unknown options, entries outside 0..19, codes that are not digits, dates
// that do not exist, a missing --out.
std::optional<StatementsBatchOptions> parseStatementsArguments(const QStringList &arguments,
                                                               BatchInteraction &interaction,
                                                               QString *error);

QString statementsUsage();

// Why a statement is refused before it runs (the selection list's refusals: a statement of the
// ledger closing asked with a scope or dates of the user's, or a ledger without entries); empty
// when it may run.
QString batchRefusal(int entry, bool userFilter, Tdm &dm);

// Runs the statements one after the other, each to outDir/<code>.pdf, writing one line per
// statement with its time to `out`. Returns 0 when every asked statement was written (with --all,
// statements not available are listed and skipped), 1 on any failure, 128 + the signal when
// SIGTERM or SIGINT interrupted it (the statement running stops, the others are not started).
int runStatementsBatch(Tdm &dm, const StatementRegistry &registry, BatchInteraction &interaction,
                       const StatementsBatchOptions &options, std::FILE *out = stdout);

} // namespace runs
} // namespace tessela

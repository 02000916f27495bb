// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "identitychecks.h"
#include "opendata.h"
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
    bool force = false;    // --force: publish even when an identity check fails
    OutputFormats formats; // --formats: the PDF, and the CSV and JSON twins of what it prints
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

// The command's help; with the arguments given beside --help, also the options of each statement
// --statement names.
QString statementsUsage(const QStringList &arguments = {});

// Why a statement is refused before it runs (the selection list's refusals: a statement of the
// ledger closing asked with a scope or dates of the user's, or a ledger without entries); empty
// when it may run.
QString batchRefusal(int entry, bool userFilter, Tdm &dm);

// Runs a form with a screen of its own without it (the debt statements: a missing working file
// is computed, an existing one recomputed only as --answer recalcular says). Throws UserError
// when nothing was printed. Returns what the statement's line adds: that a missing working file
// was computed, or nothing.
QString runOwnScreenWithoutIt(Statement &statement);

// Writes what the formats ask for of a statement that has printed: basePath + ".pdf" and its
// twins. Throws (std::runtime_error) with the reason when a file cannot be written.
void writeStatementFiles(Statement &statement, const RunContext &run, const QString &code,
                         const OutputFormats &formats, const QString &basePath);

// What the identity checks and the publication of one printed statement gave.
// Checks the identities of what the statement printed and, when asked to publish, publishes it
// unless a check failed and force is false: the PDF file the run wrote when there is one (that
// file is then the one stored and audited), or the form's own publication for the forms that
// publish themselves. Forms with a screen of their own published from it already.
CheckedPublication publishChecked(StatementRunner &runner, Statement &statement,
                                  const RunContext &run, const QString &code,
                                  const QString &pdfFile, bool publish, bool force);

// Runs the statements one after the other, each to outDir/<code>.pdf (and its twins), writing one
// line per statement with its time to `out`. Returns 0 when every asked statement was written (with
// --all, statements not available are listed and skipped), 1 on any failure, 2 when the entity or
// group of --scope is not in the exercise, 128 + the signal when
// SIGTERM or SIGINT interrupted it (the statement running stops, the others are not started).
int runStatementsBatch(Tdm &dm, const StatementRegistry &registry, BatchInteraction &interaction,
                       const StatementsBatchOptions &options, std::FILE *out = stdout);

} // namespace runs
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "opendata.h"
#include "packagepairs.h"
#include "statementrun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace tessela {

class StatementRegistry;
class Tdm;

namespace runs {

class BatchInteraction;

// What `tessela-batch … package` was asked to do.
struct PackageOptions
{
    bool consolidated = true;  // --scopes consolidado
    bool entities = true;      // --scopes entidades: every entity of TABEMPRESA
    bool groups = false;       // --scopes grupos: every group of TABEMPGRUPO
    QList<qint64> entityCodes; // --scopes entidade:E (each once, beside "entidades" too)
    QList<qint64> groupCodes;  // --scopes grupo:G
    OutputFormats formats;
    bool publish = false;
    bool force = false; // publish a statement whose identity check fails
    QString from;       // "dd/mm/yyyy"; empty: 1 January of the exercise
    QString to;         // empty: 31 December
    int jobs = 2;       // runs at a time, each on its own connection
    QString outDir;
    QString user;
    QString reservedUser;
};

std::optional<PackageOptions> parsePackageArguments(const QStringList &arguments,
                                                    BatchInteraction &interaction, QString *error);
QString packageUsage();

// One statement of one scope.
struct PackageJob
{
    QString folder; // "consolidado", "entidade-2", "grupo-1", "finalizacao"
    int entry = -1;
    RunRequest request;
};

// What became of one job.
struct PackageResult
{
    enum class Status { Written, Failed, Refused };
    Status status = Status::Failed;
    QString why;
    QString note; // what the line adds for a statement written (a working file computed)
    double seconds = 0;
};

// The jobs of the options on this exercise: every available statement for every scope (codes
// read from the exercise, digits only), in scope order. The statements that depend on the ledger
// closing alone run once, under the closing's own scope, in the folder "finalizacao". None, with
// *error, when an entity or group asked by its code is not in the exercise.
std::vector<PackageJob> packageJobs(Tdm &dm, const StatementRegistry &registry,
                                    const PackageOptions &options, QString *error = nullptr);

// Which of the package's scopes the ledger closing stands for, against the package's end date.
ClosingScope packageClosingScope(Tdm &dm, const PackageOptions &options);

// Runs the jobs on the data modules given (one worker per data module, each on its own
// connections, the first one also reading the scopes), writing DIR/<folder>/<code>.pdf and the
// twins, a line per job as it ends, and a summary: what ran, how long, what failed and why.
// DIR/CHECKS.txt lists every statement's identity checks and those of each pair of statements
// of one scope (packagepairs.h). With publish, a statement of a pair is published only after
// both are printed and their checks pass (or force).
// Returns 0 when every job was written, 1 when one failed or a publication was refused, 2 for a
// scope that is not in the exercise, 128 + the signal when interrupted.
int runPackage(const std::vector<Tdm *> &modules, const StatementRegistry &registry,
               const BatchInteraction &answers, const PackageOptions &options,
               std::FILE *out = stdout);

} // namespace runs
} // namespace tessela

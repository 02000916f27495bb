#pragma once

#include "opendata.h"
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
    bool consolidated = true; // --scopes consolidado
    bool entities = true;     // --scopes entidades: every entity of TABEMPRESA
    bool groups = false;      // --scopes grupos: every group of TABEMPGRUPO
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
    double seconds = 0;
};

// The jobs of the options on this exercise: every available statement for every scope (codes
// read from the exercise, digits only), in scope order. The statements that depend on the ledger
// closing alone run once, under the closing's own scope, in the folder "finalizacao".
std::vector<PackageJob> packageJobs(Tdm &dm, const StatementRegistry &registry,
                                    const PackageOptions &options);

// Runs the jobs on the data modules given (one worker per data module, each on its own
// connections, the first one also reading the scopes), writing DIR/<folder>/<code>.pdf and the
// twins, a line per job as it ends, and a summary: what ran, how long, what failed and why.
// Returns 0 when every job was written, 1 when one failed, 128 + the signal when interrupted.
int runPackage(const std::vector<Tdm *> &modules, const StatementRegistry &registry,
               const BatchInteraction &answers, const PackageOptions &options,
               std::FILE *out = stdout);

} // namespace runs
} // namespace tessela

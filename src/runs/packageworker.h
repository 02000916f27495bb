// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "batchanswers.h"
#include "consolidation.h"
#include "packagepairs.h"
#include "statementrun.h"
#include "statementspackage.h"

#include <memory>

namespace tessela {

class Statement;
class StatementRegistry;
class Tdm;

namespace runs {

// One worker of the package: its own data module, scope, runner and answers.
class PackageWorker
{
public:
    // showClosing: this worker tells how the ledger was closed (the first one alone).
    PackageWorker(Tdm &dm, const StatementRegistry &registry, const BatchInteraction &answers,
                  const PackageOptions &options, bool showClosing);

    // Runs one job, writing its files and checking its identities. keepLines: the statement is
    // one of a pair, whose checks need its printed lines; defer: its publication waits for them
    // (record.pending; the PDF is then kept in spoolDir when the formats write none).
    PackageResult run(const PackageJob &job, JobRecord &record, bool keepLines, bool defer,
                      const QString &spoolDir);

    // A publication that waited for its pair's checks, from the PDF its run wrote.
    PublicationResult publish(const PendingPublication &pending);

private:
    QString pdfPath(const PackageJob &job) const;
    void publishChecked(Statement &statement, const RunContext &run, const PackageJob &job,
                        PackageResult &result, std::vector<IdentityCheck> &checks);
    void checkAndWait(Statement &statement, const RunContext &run, const PackageJob &job,
                      const QString &spoolDir, PackageResult &result, JobRecord &record);

    BatchInteraction m_interaction;
    const PackageOptions &m_options;
    ConsolidationContext m_context;
    ConsolidationScope m_scope;
    QString m_closingTipo; // the caption of the ledger closing's scope
    std::unique_ptr<StatementRunner> m_runner;
};

} // namespace runs
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "identitychecks.h"
#include "printedvalues.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tessela {

struct LedgerClosing;

namespace runs {

// The package's folder of the statements that depend on the ledger closing alone.
inline constexpr char ClosingFolder[] = "finalizacao";

// Which of the package's scopes the ledger closing stands for.
struct ClosingScope
{
    // "consolidado", "entidade-E" or "grupo-G" when the closing's scope is that one and its date
    // is the package's end date; empty otherwise.
    QString folder;
    QString description; // "consolidado em 31/12/2024", "entidade 2 em 30/06/2024" …
};

ClosingScope closingScope(const LedgerClosing &closing, const QDate &packageEnd);

// One job of the package as the pairs see it.
struct PairJob
{
    QString folder;
    QString code; // publication code
};

// One pair of statements of one scope in the package: the jobs that print them (-1 when the
// package does not print that statement in that scope, and then its checks are not made).
struct PackagePair
{
    StatementPair pair;
    int first = -1;
    int second = -1;
    QString label;         // "consolidado/BAL_ANX01 × finalizacao/BAL_ANX12"
    QString notMadeReason; // why a job is missing
    bool complete() const { return first >= 0 && second >= 0; }
};

// The pairs of the package's jobs, in job order. A statement of the ledger closing (folder
// "finalizacao") is in the closing's scope: Anexo 01 of that scope pairs with its Balanço
// Orçamentário; Anexo 01 of another scope, or a Balanço Orçamentário whose scope has no Anexo
// 01, is listed with the reason.
std::vector<PackagePair> packagePairs(const std::vector<PairJob> &jobs,
                                      const ClosingScope &closing);

// A publication that waits for the checks of the statement's pair: what the run wrote.
struct PendingPublication
{
    QString code;
    QString title;
    QString period;
    QString scope; // the run's consolidation caption, for the audit
    QString pdf;
};

// What one job left for the checks and the publications that follow the runs.
struct JobRecord
{
    std::vector<IdentityCheck> checks;      // the statement's own
    std::vector<report::PrintedLine> lines; // kept for the statements of a pair
    bool printed = false;
    std::optional<PendingPublication> pending;
};

// The checks of a pair from what its two jobs printed; not made (with the reason) when one job
// is missing or printed nothing.
std::vector<IdentityCheck> checksOfPair(const PackagePair &pair,
                                        const std::vector<JobRecord> &records);

} // namespace runs
} // namespace tessela

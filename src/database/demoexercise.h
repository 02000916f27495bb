// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "usererror.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tessela::sql {
class Connection;
}

namespace tessela::database {

struct DemoCarryOver;

// How large a demo exercise is, by its number of commitments (empenhos): Tiny ≈ 300 (tests),
// S a small town ≈ 2,000, M ≈ 30,000, L a very large city ≈ 250,000.
enum class DemoSize { Tiny, S, M, L };

struct DemoOptions
{
    int year = 2024;
    DemoSize size = DemoSize::S;
    std::uint64_t seed = 1;
};

// What a generation wrote and how long it took.
struct DemoStatistics
{
    std::int64_t rows = 0;          // all rows inserted
    std::int64_t commitments = 0;   // DESPES rows that are commitments (not annulments)
    std::int64_t ledgerEntries = 0; // CONDIA rows
    double seconds = 0;             // filling the tables and indexing them
    QHash<QString, std::int64_t> rowsPerTable;

    double rowsPerSecond() const { return seconds > 0 ? double(rows) / seconds : 0; }
};

// A demo exercise that cannot be created (an existing database, a folder that cannot be written).
class DemoError : public UserError
{
public:
    using UserError::UserError;
};

// Generates one coherent exercise of a municipality: entities, resource links, revenue and
// expenditure budgets with their execution, restos a pagar of the year before, cash and a
// double-entry ledger whose closing balances follow from its entries. The same options give the
// same database.
class DemoExercise
{
public:
    using Progress = std::function<void(const QString &)>;

    explicit DemoExercise(DemoOptions options)
        : m_options(options)
    {}

    // Creates the suite's folder layout under dir: VELQ.INI (local mode, Caminho_Base_Dados =
    // dir), ARQ<year>/VELQ<year>.FDB filled with the exercise, RTM/ and TABDEF/Relatorio.rtf.
    // Throws DemoError when the database file already exists (nothing is touched then).
    DemoStatistics createFolder(const QString &dir, const Progress &progress = {}) const;

    // Creates the schema on the empty database the connection is attached to and fills it.
    DemoStatistics fill(sql::Connection &connection, const Progress &progress = {}) const;

    // Creates the consecutive exercises firstYear … the options' year in one suite folder, each
    // in its ARQ<year>, each opening with what the one before closed with: the cash of every bank
    // account, the patrimonial balances and the restos a pagar left unpaid. The first opens with
    // invented balances; each year takes the options' seed plus its distance from the first, so
    // the years differ. VELQ.INI names the last year. Throws DemoError before writing anything
    // when one of the databases already exists.
    std::vector<DemoStatistics> createHistory(const QString &dir, int firstYear,
                                              const Progress &progress = {}) const;

    // The database file of an exercise under dir: dir/ARQ<year>/VELQ<year>.FDB.
    static QString databasePath(const QString &dir, int year);
    static std::optional<DemoSize> parseSize(QStringView text);
    // Commitments aimed at for a size.
    static int commitmentTarget(DemoSize size);

private:
    DemoStatistics createOne(const QString &dir, const Progress &progress,
                             const DemoCarryOver *opening, DemoCarryOver *closing) const;
    DemoStatistics fillWith(sql::Connection &connection, const Progress &progress,
                            const DemoCarryOver *opening, DemoCarryOver *closing) const;

    DemoOptions m_options;
};

} // namespace tessela::database

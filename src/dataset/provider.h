// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"

#include "error.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tessela::sql {
class Connection;
class Transaction;
} // namespace tessela::sql

namespace tessela {

// How an UPDATE finds its row: by the key fields alone, or by the key fields and the original
// values of the fields that changed (so that a row changed meanwhile by someone else is refused).
enum class UpdateMode { WhereChanged, KeyOnly };

enum class UpdateKind { Insert, Modify, Delete };

// What the per-record error callback decides.
enum class ReconcileAction {
    Skip, // leave this record in the change log and go on with the next
    Abort // roll the whole apply back; the change log stays as it was
};

// One record the database refused: the stored row of the dataset and the server's text.
struct ApplyError
{
    std::uint32_t row = 0;
    UpdateKind kind = UpdateKind::Insert;
    QString message; // the server's text unchanged
    int sqlCode = 0;
};

using ReconcileHandler = std::function<ReconcileAction(const DataSet &, const ApplyError &)>;

struct ApplyResult
{
    int applied = 0;
    int skipped = 0;
    bool aborted = false;
    QList<ApplyError> errors;
};

// Feeds a dataset from a query and writes its change log back to one table.
class Provider
{
public:
    explicit Provider(sql::Connection &connection);

    // Replaces the rows of the dataset with those of the query, in a read-only transaction of
    // its own. Fields the dataset does not have yet are added from the result's metadata (name
    // from the select list, type, size, required for NOT NULL table columns, the table and column
    // they came from); fields it already has are filled by name, lookup and calculated fields
    // kept. The new rows carry no change log.
    void fill(DataSet &dataSet, const QString &sqlText, const QList<sql::Value> &params = {});
    void fill(DataSet &dataSet, sql::Transaction &tx, const QString &sqlText,
              const QList<sql::Value> &params = {});

    // The table written by applyUpdates; empty takes the table of the first filled field.
    void setTableName(const QString &table) { m_table = table; }
    // Key fields (';'-separated); empty takes the fields marked inKey, else the table's primary
    // key.
    void setKeyFields(const QString &fields) { m_keyFields = fields; }
    void setUpdateMode(UpdateMode mode) { m_mode = mode; }

    // Writes every logged change (INSERT, UPDATE, DELETE with bound parameters; only data fields
    // of the table itself, never joined, lookup or calculated ones) in one transaction. A record
    // the server refuses, or an UPDATE/DELETE that finds no row, goes to onError with the
    // server's text: Skip keeps it in the log and goes on; Abort rolls everything back and keeps
    // the whole log. Without a handler the first failure aborts and is thrown as sql::Error.
    // On commit the written records leave the change log.
    ApplyResult applyUpdates(DataSet &dataSet, const ReconcileHandler &onError = {});
    // The same in the caller's transaction, which the caller commits with its other writes (a
    // failure rolls it back); the written records leave the change log when this returns.
    ApplyResult applyUpdates(DataSet &dataSet, sql::Transaction &tx,
                             const ReconcileHandler &onError = {});

private:
    // Writes the logged changes in tx; the rows written, or nullopt when aborted or rolled back.
    std::optional<std::vector<std::uint32_t>>
    write(DataSet &ds, sql::Transaction &tx, const ReconcileHandler &onError, ApplyResult &result);

    QString tableFor(const DataSet &ds) const;
    QStringList keyFieldsFor(const DataSet &ds, sql::Transaction &tx, const QString &table) const;

    sql::Connection &m_connection;
    QString m_table;
    QString m_keyFields;
    UpdateMode m_mode = UpdateMode::WhereChanged;
};

} // namespace tessela

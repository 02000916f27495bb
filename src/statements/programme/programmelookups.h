// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "field.h"
#include "statementform.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tessela {

class DataSet;
class Record;

namespace sql {
class Connection;
}

namespace programme {

// Runs a statement's queries into its datasets in one read-only transaction (so every dataset
// sees the same database) and keeps each query, as run, for the statement's queries().
class QueryRunner
{
public:
    explicit QueryRunner(sql::Connection &connection);
    ~QueryRunner();

    // Replaces the rows of the dataset with those of the query; fields it already has are filled
    // by name, the others added from the result.
    void fill(DataSet &dataSet, const StatementQuery &query);
    // Ends the transaction.
    void finish();

    const QList<StatementQuery> &ran() const { return m_ran; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    QList<StatementQuery> m_ran;
};

// What a code without a register prints as its name: its amounts stay on a line of their own.
inline const QString SemClassificacao = QStringLiteral("SEM CLASSIFICAÇÃO");

// Whether a row's code is one the statement can classify (a project/activity of a known kind);
// empty: every code is.
using Classified = std::function<bool(const Record &)>;

// A name looked up by code: the field `name` of `dataSet` reads NOME of the row of `names` whose
// key fields (';'-separated, e.g. "PODER;COD") equal the dataset's `keyFields`. The name tables
// are read once and searched through the lookup cache of `names` (by key text), so a report of
// thousands of rows costs one table read per name. A code missing from its table reads null and
// prints empty. The key fields and NOME are defined on `names` here, for its query to fill.
void addName(DataSet &dataSet, const QString &name, int size, const QString &keyFields,
             DataSet &names, const QString &nameKeyFields);

// The name of a code that classifies the expenditure (function, sub-function, programme,
// project/activity), looked up as addName() does; a code missing from its table, with an empty
// name, or that `classified` refuses, reads SemClassificacao.
void addClassName(DataSet &dataSet, const QString &name, int size, const QString &keyFields,
                  DataSet &names, const QString &nameKeyFields, const Classified &classified = {});

// A name read with the row (a column of the lines' query): `name` reads the column `column`, or
// SemClassificacao when it is null or empty.
void addRegisteredName(DataSet &dataSet, const QString &name, const QString &column, int size);

// A committed total looked up by key in a totals dataset: `name` of `dataSet` reads `totalField`
// of the row of `totals` whose `totalKeyFields` equal `keyFields`; null when the key has no
// commitments. The key and total fields are defined on `totals` here, for its query to fill.
void addTotal(DataSet &dataSet, const QString &name, const QString &keyFields, DataSet &totals,
              const QString &totalKeyFields, const QString &totalField);

// TotalProjAtiv: TotalProjeto + TotalAtividade + TotalSemClassificacao (the commitments of a
// project/activity the statement cannot classify) in exact money arithmetic, a missing total
// counting as 0.
void addProjAtivTotal(DataSet &dataSet);

} // namespace programme
} // namespace tessela

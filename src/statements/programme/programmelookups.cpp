// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmelookups.h"

#include "connection.h"
#include "dataset.h"
#include "provider.h"
#include "transaction.h"

namespace tessela::programme {

// The provider is declared before the transaction, so it is built first and destroyed last.
struct QueryRunner::Private
{
    // The read-only transaction opens at construction, so every fill happens between constructing
    // the runner and calling finish().
    explicit Private(sql::Connection &connection)
        : provider(connection)
        , tx(connection, sql::Transaction::Access::ReadOnly)
    {}
    Provider provider;
    sql::Transaction tx;
};

QueryRunner::QueryRunner(sql::Connection &connection)
    : d(std::make_unique<Private>(connection))
{}

// Defined here, where Private is complete, because unique_ptr needs the full type to delete it.
QueryRunner::~QueryRunner() = default;

void QueryRunner::fill(DataSet &dataSet, const StatementQuery &query)
{
    d->provider.fill(dataSet, d->tx, query.text, query.params);
    // The query is recorded only after the fill returns, so a fill that throws is not listed in
    // ran().
    m_ran.append(query);
}

void QueryRunner::finish()
{
    // The isActive check means a second call, or a call after the transaction has ended, does not
    // commit again.
    if (d->tx.isActive())
        d->tx.commit();
}

namespace {

// Gives a dataset that is filled later the fields a lookup into it names; the query fills them.
void ensureField(DataSet &dataSet, const QString &name, FieldType type, int size)
{
    // A field is added only when it is absent. A field already defined, for example by an earlier
    // addName on the same table, keeps its type and size.
    if (dataSet.indexOf(name) < 0)
        dataSet.addField(name, type, size);
}

} // namespace

void addName(DataSet &dataSet, const QString &name, int size, const QString &keyFields,
             DataSet &names, const QString &nameKeyFields)
{
    // Each key of nameKeyFields, e.g. PODER and COD from "PODER;COD", is defined on the name table
    // as text.
    for (const QString &key : splitFieldList(nameKeyFields))
        ensureField(names, key, FieldType::Text, 0);
    ensureField(names, QStringLiteral("NOME"), FieldType::Text, 0);
    dataSet.addLookupField(name, FieldType::Text, size, keyFields, names, nameKeyFields,
                           QStringLiteral("NOME"));
}

void addClassName(DataSet &dataSet, const QString &name, int size, const QString &keyFields,
                  DataSet &names, const QString &nameKeyFields, const Classified &classified)
{
    // With name "NFUNCAO", the raw lookup is "NFUNCAO_CADASTRO", the same column the Anexo 08
    // query reads. The calculated `name` then decides what prints.
    const QString registered = name + QStringLiteral("_CADASTRO");
    addName(dataSet, registered, size, keyFields, names, nameKeyFields);
    dataSet.addCalculatedField(name, FieldType::Text, size,
                               [registered, classified](const Record &r) {
                                   const QString text = r.value(registered).toString();
                                   // A whitespace-only name counts as empty. An empty `classified`
                                   // tests false, so the check is skipped and only the emptiness
                                   // of the name decides.
                                   if (text.trimmed().isEmpty() || (classified && !classified(r)))
                                       return sql::Value(SemClassificacao);
                                   return sql::Value(text);
                               });
}

void addRegisteredName(DataSet &dataSet, const QString &name, const QString &column, int size)
{
    // The column is a plain field for the query to fill. `name` is calculated from it each time it
    // is read.
    dataSet.addField(column, FieldType::Text, size);
    dataSet.addCalculatedField(name, FieldType::Text, size, [column](const Record &r) {
        const QString text = r.value(column).toString();
        return sql::Value(text.trimmed().isEmpty() ? SemClassificacao : text);
    });
}

void addTotal(DataSet &dataSet, const QString &name, const QString &keyFields, DataSet &totals,
              const QString &totalKeyFields, const QString &totalField)
{
    for (const QString &key : splitFieldList(totalKeyFields))
        ensureField(totals, key, FieldType::Text, 0);
    // Totals are Money with 4 decimals on both sides of the lookup, so the looked-up value keeps
    // exact money arithmetic.
    ensureField(totals, totalField, FieldType::Money, 4);
    dataSet.addLookupField(name, FieldType::Money, 4, keyFields, totals, totalKeyFields,
                           totalField);
}

void addProjAtivTotal(DataSet &dataSet)
{
    // The three fields are read by name from the record, so they have to exist on dataSet (for
    // example as addTotal lookups) before this field is read.
    dataSet.addCalculatedField(
        QStringLiteral("TotalProjAtiv"), FieldType::Money, 4, [](const Record &r) {
            return sql::Value(r.value(QStringLiteral("TotalProjeto")).toMoney()
                              + r.value(QStringLiteral("TotalAtividade")).toMoney()
                              + r.value(QStringLiteral("TotalSemClassificacao")).toMoney());
        });
}

} // namespace tessela::programme

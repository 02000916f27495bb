// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmelookups.h"

#include "connection.h"
#include "dataset.h"
#include "provider.h"
#include "transaction.h"

namespace tessela::programme {

struct QueryRunner::Private
{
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

QueryRunner::~QueryRunner() = default;

void QueryRunner::fill(DataSet &dataSet, const StatementQuery &query)
{
    d->provider.fill(dataSet, d->tx, query.text, query.params);
    m_ran.append(query);
}

void QueryRunner::finish()
{
    if (d->tx.isActive())
        d->tx.commit();
}

namespace {

// Gives a dataset that is filled later the fields a lookup into it names; the query fills them.
void ensureField(DataSet &dataSet, const QString &name, FieldType type, int size)
{
    if (dataSet.indexOf(name) < 0)
        dataSet.addField(name, type, size);
}

} // namespace

void addName(DataSet &dataSet, const QString &name, int size, const QString &keyFields,
             DataSet &names, const QString &nameKeyFields)
{
    for (const QString &key : splitFieldList(nameKeyFields))
        ensureField(names, key, FieldType::Text, 0);
    ensureField(names, QStringLiteral("NOME"), FieldType::Text, 0);
    dataSet.addLookupField(name, FieldType::Text, size, keyFields, names, nameKeyFields,
                           QStringLiteral("NOME"));
}

void addTotal(DataSet &dataSet, const QString &name, const QString &keyFields, DataSet &totals,
              const QString &totalKeyFields, const QString &totalField)
{
    for (const QString &key : splitFieldList(totalKeyFields))
        ensureField(totals, key, FieldType::Text, 0);
    ensureField(totals, totalField, FieldType::Money, 4);
    dataSet.addLookupField(name, FieldType::Money, 4, keyFields, totals, totalKeyFields,
                           totalField);
}

void addProjAtivTotal(DataSet &dataSet)
{
    dataSet.addCalculatedField(
        QStringLiteral("TotalProjAtiv"), FieldType::Money, 4, [](const Record &r) {
            return sql::Value(r.value(QStringLiteral("TotalProjeto")).toMoney()
                              + r.value(QStringLiteral("TotalAtividade")).toMoney());
        });
}

} // namespace tessela::programme

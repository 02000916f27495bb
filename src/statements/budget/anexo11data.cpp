// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo11data.h"

#include "provider.h"

namespace tessela::budget {

namespace {

// The amount of a field of the record, 0 when missing.
Money amountOf(const Record &r, const char *field)
{
    // Reads the field by its name on the record, so a lookup that found no row for the line's
    // ficha still gives a number that the sums below can add.
    return r.value(QString::fromLatin1(field)).toMoney();
}

// Registers a Money field, size 4, whose value is recomputed from two other fields of the same
// record. The lambda keeps the two pointers, which every caller here passes as string literals.
void addSum(DataSet &ds, const QString &name, const char *a, const char *b)
{
    ds.addCalculatedField(name, FieldType::Money, 4, [a, b](const Record &r) -> sql::Value {
        return amountOf(r, a) + amountOf(r, b);
    });
}

} // namespace

// Maps each kind of change to the member dataset of the same name. queryremaneja_menos leaves the
// switch and takes the return after it, so a value outside the enum also gets that dataset.
DataSet &Anexo11Lookups::alteracao(Alteracao kind)
{
    switch (kind) {
    case Alteracao::Query_dotac_mais:
        return Query_dotac_mais;
    case Alteracao::Query_dotac_menos:
        return Query_dotac_menos;
    case Alteracao::Query_dotac_mais_zero:
        return Query_dotac_mais_zero;
    case Alteracao::Query_dotac_menos_zero:
        return Query_dotac_menos_zero;
    case Alteracao::queryremaneja_mais:
        return queryremaneja_mais;
    case Alteracao::queryremaneja_menos:
        break;
    }
    return queryremaneja_menos;
}

// The order is fixed: names of elements, names of groups, the six changes in the order of
// Alteracoes, commitments, then the lines. fillAnexo11 matches datasets to queries by this
// position.
QList<StatementQuery> anexo11Queries(AgrupamentoOrgao agrupamento, const Anexo11Filtros &filtros)
{
    QList<StatementQuery> queries{queryCatec(), queryOrgaos(agrupamento)};
    for (Alteracao kind : Alteracoes)
        queries << queryAlteracao(kind, filtros.VarFILTROF, filtros.VarFILTROR);
    queries << queryVadem(filtros.filtroEmpenhos) << queryLinhas(agrupamento, filtros.VarFILTROF);
    return queries;
}

void fillAnexo11(sql::Connection &connection, AgrupamentoOrgao agrupamento,
                 const Anexo11Filtros &filtros, Anexo11Lookups &lookups, DataSet &QueryAnexo11)
{
    const QList<StatementQuery> queries = anexo11Queries(agrupamento, filtros);
    Provider provider(connection);
    // Each entry must sit at the same index as its query in anexo11Queries. Moving one entry in
    // either list fills a look-up with another query's rows. The lines query, the tenth, is not in
    // this list.
    DataSet *targets[] = {&lookups.qrCatec,
                          &lookups.qrOrgao,
                          &lookups.Query_dotac_mais,
                          &lookups.Query_dotac_menos,
                          &lookups.Query_dotac_mais_zero,
                          &lookups.Query_dotac_menos_zero,
                          &lookups.queryremaneja_mais,
                          &lookups.queryremaneja_menos,
                          &lookups.Query_Vadem};
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        // Drops the previous run's fields before refilling, so a second run starts from the new
        // query's columns.
        targets[i]->clearFields();
        provider.fill(*targets[i], queries[qsizetype(i)].text, queries[qsizetype(i)].params);
    }

    DataSet &ds = QueryAnexo11;
    // Indexes and fields are cleared before the fields are redefined, and the index is added back
    // only after the fill.
    ds.clearIndexes();
    ds.clearFields();
    ds.addField(QStringLiteral("org"), FieldType::Text, 4);
    ds.addField(QStringLiteral("ficha"), FieldType::Integer);
    ds.addField(QStringLiteral("catec"), FieldType::Text, 12);
    ds.addField(QStringLiteral("dotac"), FieldType::Double);
    // Pairs each looked-up amount with its kind of change. colunaAlteracao names the column that
    // holds the kind's sum, VALORMAIS for increases and VALORMENOS for reductions.
    const struct
    {
        const char *field;
        Alteracao kind;
    } changes[] = {
        {"suple_mais", Alteracao::Query_dotac_mais},
        {"suple_menos", Alteracao::Query_dotac_menos},
        {"especial_mais", Alteracao::Query_dotac_mais_zero},
        {"especial_menos", Alteracao::Query_dotac_menos_zero},
        {"remaneja_mais", Alteracao::queryremaneja_mais},
        {"remaneja_menos", Alteracao::queryremaneja_menos},
    };
    const QString ficha = QStringLiteral("ficha");
    const QString FICHA = QStringLiteral("FICHA");
    // Each amount is looked up by this dataset's ficha against the look-up's FICHA.
    for (const auto &c : changes)
        ds.addLookupField(QString::fromLatin1(c.field), FieldType::Money, 4, ficha,
                          lookups.alteracao(c.kind), FICHA, colunaAlteracao(c.kind));
    ds.addLookupField(QStringLiteral("Empenhada"), FieldType::Money, 4, ficha, lookups.Query_Vadem,
                      FICHA, QStringLiteral("VADEM"));
    ds.addLookupField(QStringLiteral("nocat"), FieldType::Text, 60, QStringLiteral("catec"),
                      lookups.qrCatec, QStringLiteral("COD"), QStringLiteral("NOME"));
    ds.addLookupField(QStringLiteral("noorg"), FieldType::Text, 60, QStringLiteral("org"),
                      lookups.qrOrgao, QStringLiteral("COD"), QStringLiteral("NOME"));
    // Reductions are stored as negative sums, so adding both halves gives the net change. For
    // example, suple_mais 200 and suple_menos −50 give suple 150; with dotac 1000, orcada is 1150.
    addSum(ds, QStringLiteral("suple"), "suple_mais", "suple_menos");
    addSum(ds, QStringLiteral("especial"), "especial_mais", "especial_menos");
    addSum(ds, QStringLiteral("remanejamento"), "remaneja_mais", "remaneja_menos");
    addSum(ds, QStringLiteral("orcada"), "dotac", "suple");
    // Continuing the example, especial 0 and remanejamento 30 make total 1180. With Empenhada 900,
    // dif is 280. Each of these fields reads sums defined above it.
    ds.addCalculatedField(
        QStringLiteral("total"), FieldType::Money, 4, [](const Record &r) -> sql::Value {
            return amountOf(r, "orcada") + amountOf(r, "especial") + amountOf(r, "remanejamento");
        });
    ds.addCalculatedField(QStringLiteral("dif"), FieldType::Money, 4,
                          [](const Record &r) -> sql::Value {
                              return amountOf(r, "total") - amountOf(r, "Empenhada");
                          });
    // The lines query is the last entry that anexo11Queries builds.
    const StatementQuery &linhas = queries.last();
    provider.fill(ds, linhas.text, linhas.params);
    // Orders the rows by org, then catec, then ficha. The layout's groups break on org and then
    // catec, so their sums rely on this order.
    ds.addIndex(QStringLiteral("INDICE"), QStringLiteral("org;catec;ficha"));
    ds.setIndexName(QStringLiteral("INDICE"));
}

// Each total is the dataset's sum of one printed column over all rows.
Anexo11Totals sumAnexo11(const DataSet &QueryAnexo11)
{
    const auto total = [&](const char *field) {
        return QueryAnexo11.sum(QString::fromLatin1(field));
    };
    return {total("orcada"), total("especial"),  total("remanejamento"),
            total("total"),  total("Empenhada"), total("dif")};
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo09data.h"

#include "anexo09queries.h"
#include "programmelookups.h"

namespace tessela::programme {

// The fields are defined before the fill, in query order. NUnid is keyed by "org;unid" against
// "PODER;COD", so a unit's name is found only under its own órgão.
Anexo09Data::Anexo09Data()
{
    DataSet &q = QueryAnexo9;
    const QString cod = QStringLiteral("COD");
    q.addField(QStringLiteral("org"), FieldType::Text, 2);
    addName(q, QStringLiteral("NOrg"), 50, QStringLiteral("org"), qrOrgao, cod);
    q.addField(QStringLiteral("unid"), FieldType::Text, 4);
    addName(q, QStringLiteral("NUnid"), 50, QStringLiteral("org;unid"), qrUnidade,
            QStringLiteral("PODER;COD"));
    q.addField(QStringLiteral("funcao"), FieldType::Text, 2);
    addName(q, QStringLiteral("NFuncao"), 50, QStringLiteral("funcao"), qrFuncao, cod);
    // Total is a plain Double field. The query casts TOTAL to double precision.
    q.addField(QStringLiteral("Total"), FieldType::Double);
}

QList<StatementQuery> fillAnexo09(sql::Connection &connection, const QString &RD,
                                  const QString &VarFILTROD, Anexo09Data &data)
{
    // The names and totals first: the lines look them up.
    QueryRunner runner(connection);
    runner.fill(data.qrOrgao, queryOrgao9());
    runner.fill(data.qrUnidade, queryUnidade9());
    runner.fill(data.qrFuncao, queryFuncao9());
    runner.fill(data.QueryAnexo9, queryAnexo9(RD, VarFILTROD));
    // The transaction is committed before indexing, because the index works on rows already loaded
    // in the client.
    runner.finish();
    // The ordering index is made active so the report reads rows in órgão, unit, function order.
    // The org and unid group breaks rely on that order.
    data.QueryAnexo9.addIndex(QStringLiteral("INDICE"), QStringLiteral("ORG;UNID;FUNCAO"));
    data.QueryAnexo9.setIndexName(QStringLiteral("INDICE"));
    return runner.ran();
}

} // namespace tessela::programme

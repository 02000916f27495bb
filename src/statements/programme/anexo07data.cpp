// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo07data.h"

#include "anexo07queries.h"
#include "programmelookups.h"

namespace tessela::programme {

// Unlike Anexo 06 there is no órgão or unit. The codes and totals are keyed by cfpro alone, so
// equal codes from different units share one row and one total.
Anexo07Data::Anexo07Data()
{
    DataSet &q = QueryAnexo7;
    const QString cod = QStringLiteral("COD");
    q.addField(QStringLiteral("funcao"), FieldType::Text, 2);
    addClassName(q, QStringLiteral("NFuncao"), 60, QStringLiteral("funcao"), qrFuncao, cod);
    q.addField(QStringLiteral("subfuncao"), FieldType::Text, 3);
    addClassName(q, QStringLiteral("NSubfuncao"), 60, QStringLiteral("subfuncao"), qrSubFuncao,
                 cod);
    q.addField(QStringLiteral("programa"), FieldType::Text, 4);
    addClassName(q, QStringLiteral("NPrograma"), 60, QStringLiteral("programa"), qrPrograma, cod);
    q.addField(QStringLiteral("projativ"), FieldType::Text, 4);
    // A project/activity is classified by its type: 1 project; 2, 3 and 4 activity.
    q.addField(QStringLiteral("TIPO"), FieldType::Integer, 4);
    addClassName(q, QStringLiteral("NProjAtiv"), 60, QStringLiteral("projativ"), qrProjAtiv, cod,
                 [](const Record &r) {
                     const sql::Value tipo = r.value(QStringLiteral("TIPO"));
                     // A null TIPO means the project/activity has no register, because of the
                     // query's LEFT JOIN, and it counts as unclassified. So do 0 and 5. For
                     // example, 1 and 3 pass, while null and 5 fail.
                     return !tipo.isNull() && tipo.toInt64() >= 1 && tipo.toInt64() <= 4;
                 });
    q.addField(QStringLiteral("cfpro"), FieldType::Text, 21);
    // A single-field key: QueryAnexo7's cfpro against qrTotais' CFPRO.
    const QString key = QStringLiteral("cfpro");
    addTotal(q, QStringLiteral("TotalProjeto"), key, qrTotais, QStringLiteral("CFPRO"),
             QStringLiteral("TPROJETO"));
    addTotal(q, QStringLiteral("TotalAtividade"), key, qrTotais, QStringLiteral("CFPRO"),
             QStringLiteral("TATIVIDADE"));
    addTotal(q, QStringLiteral("TotalSemClassificacao"), key, qrTotais, QStringLiteral("CFPRO"),
             QStringLiteral("TSEMCLASSIFICACAO"));
    // This comes after the three totals it is built from.
    addProjAtivTotal(q);
}

QList<StatementQuery> fillAnexo07(sql::Connection &connection, const QString &VarFILTROD,
                                  const QString &RD, const QString &VarFILTROR, Anexo07Data &data)
{
    // The names and totals first: the lines look them up.
    QueryRunner runner(connection);
    runner.fill(data.qrTotais, queryTotais7(RD, VarFILTROR));
    runner.fill(data.qrFuncao, queryFuncao7());
    runner.fill(data.qrSubFuncao, querySubfuncao7());
    runner.fill(data.qrPrograma, queryPrograma7());
    runner.fill(data.qrProjAtiv, queryProjAtiv7());
    runner.fill(data.QueryAnexo7, queryAnexo7(VarFILTROD));
    runner.finish();
    // The index is created and then made current, so the rows are read in cfpro order.
    data.QueryAnexo7.addIndex(QStringLiteral("INDICE"), QStringLiteral("cfpro"));
    data.QueryAnexo7.setIndexName(QStringLiteral("INDICE"));
    return runner.ran();
}

} // namespace tessela::programme

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo07data.h"

#include "anexo07queries.h"
#include "programmelookups.h"

namespace tessela::programme {

Anexo07Data::Anexo07Data()
{
    DataSet &q = QueryAnexo7;
    const QString cod = QStringLiteral("COD");
    q.addField(QStringLiteral("funcao"), FieldType::Text, 2);
    addName(q, QStringLiteral("NFuncao"), 60, QStringLiteral("funcao"), qrFuncao, cod);
    q.addField(QStringLiteral("subfuncao"), FieldType::Text, 3);
    addName(q, QStringLiteral("NSubfuncao"), 60, QStringLiteral("subfuncao"), qrSubFuncao, cod);
    q.addField(QStringLiteral("programa"), FieldType::Text, 4);
    addName(q, QStringLiteral("NPrograma"), 60, QStringLiteral("programa"), qrPrograma, cod);
    q.addField(QStringLiteral("projativ"), FieldType::Text, 4);
    addName(q, QStringLiteral("NProjAtiv"), 60, QStringLiteral("projativ"), qrProjAtiv, cod);
    q.addField(QStringLiteral("cfpro"), FieldType::Text, 21);
    const QString key = QStringLiteral("cfpro");
    addTotal(q, QStringLiteral("TotalProjeto"), key, qrTotais, QStringLiteral("CFPRO"),
             QStringLiteral("TPROJETO"));
    addTotal(q, QStringLiteral("TotalAtividade"), key, qrTotais, QStringLiteral("CFPRO"),
             QStringLiteral("TATIVIDADE"));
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
    data.QueryAnexo7.addIndex(QStringLiteral("INDICE"), QStringLiteral("cfpro"));
    data.QueryAnexo7.setIndexName(QStringLiteral("INDICE"));
    return runner.ran();
}

} // namespace tessela::programme

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo06data.h"

#include "anexo06queries.h"
#include "programmelookups.h"

namespace tessela::programme {

// The órgão, unit, function, sub-function, programme and project/activity each get a code field
// followed by the name looked up from it, and the three totals come from qrTotais. The key strings
// on both sides of each lookup pair their fields by position: for example "org;unid" against
// "PODER;COD".
Anexo06Data::Anexo06Data()
{
    DataSet &q = QueryAnexo6;
    q.addField(QStringLiteral("org"), FieldType::Text, 2);
    // qrOrgao's COD is TABPODER.PODER (see queryOrgao6). It is matched against org, which holds
    // DESDIS.PODER.
    addName(q, QStringLiteral("NOrg"), 60, QStringLiteral("org"), qrOrgao, QStringLiteral("COD"));
    q.addField(QStringLiteral("unid"), FieldType::Text, 4);
    // A unit is looked up by its power and its code together, because qrUnidade keeps PODER beside
    // each unit code. For example, org "02" with unid "0101" only matches the row whose PODER is
    // "02" and COD is "0101".
    addName(q, QStringLiteral("NUnid"), 60, QStringLiteral("org;unid"), qrUnidade,
            QStringLiteral("PODER;COD"));
    q.addField(QStringLiteral("funcao"), FieldType::Text, 2);
    addClassName(q, QStringLiteral("NFuncao"), 60, QStringLiteral("funcao"), QRFUNCAO,
                 QStringLiteral("COD"));
    q.addField(QStringLiteral("subfuncao"), FieldType::Text, 3);
    addClassName(q, QStringLiteral("NSubfuncao"), 60, QStringLiteral("subfuncao"), QRSUBFUNCAO,
                 QStringLiteral("COD"));
    q.addField(QStringLiteral("programa"), FieldType::Text, 4);
    addClassName(q, QStringLiteral("NPrograma"), 60, QStringLiteral("programa"), QRPROGRAMA,
                 QStringLiteral("COD"));
    q.addField(QStringLiteral("projativ"), FieldType::Text, 4);
    // A code that does not begin with a digit is neither a project nor an activity.
    addClassName(q, QStringLiteral("NProjAtiv"), 60, QStringLiteral("projativ"), qrProjAtiv,
                 QStringLiteral("COD"), [](const Record &r) {
                     const QString code = r.value(QStringLiteral("projativ")).toString();
                     // An empty code also fails here, so it goes unclassified. For example, "2001"
                     // passes, while "A001" and "" do not.
                     return !code.isEmpty() && code.at(0).isDigit();
                 });
    q.addField(QStringLiteral("cfpro"), FieldType::Text, 21);
    // The lower-case names are QueryAnexo6 fields and the upper-case names are qrTotais columns.
    // They pair by position, so both keys must list órgão, unit and code in the same order.
    const QString key = QStringLiteral("org;unid;cfpro");
    const QString totalKey = QStringLiteral("ORG;UNID;CFPRO");
    addTotal(q, QStringLiteral("TotalProjeto"), key, qrTotais, totalKey,
             QStringLiteral("TPROJETO"));
    addTotal(q, QStringLiteral("TotalAtividade"), key, qrTotais, totalKey,
             QStringLiteral("TATIVIDADE"));
    addTotal(q, QStringLiteral("TotalSemClassificacao"), key, qrTotais, totalKey,
             QStringLiteral("TSEMCLASSIFICACAO"));
    // This is added after the three totals because it is built from them.
    addProjAtivTotal(q);
}

// VarFILTROD only reaches the lines query, while RD and VarFILTROR only reach the totals. A line
// can therefore be listed with totals that are empty.
QList<StatementQuery> fillAnexo06(sql::Connection &connection, const QString &VarFILTROD,
                                  const QString &RD, const QString &VarFILTROR, Anexo06Data &data)
{
    // The names and totals first: the lines look them up.
    QueryRunner runner(connection);
    runner.fill(data.qrTotais, queryTotais6(RD, VarFILTROR));
    runner.fill(data.qrOrgao, queryOrgao6());
    runner.fill(data.qrUnidade, queryUnidade6());
    runner.fill(data.QRFUNCAO, queryFuncao6());
    runner.fill(data.QRSUBFUNCAO, querySubfuncao6());
    runner.fill(data.QRPROGRAMA, queryPrograma6());
    runner.fill(data.qrProjAtiv, queryProjAtiv6());
    runner.fill(data.QueryAnexo6, queryAnexo6(VarFILTROD));
    runner.finish();
    // The order must match the layout's group breaks (org, unid, funcao, subfuncao, programa).
    // Otherwise a group would break and start again partway through. It is set after finish(),
    // once the rows are loaded.
    data.QueryAnexo6.setIndexFieldNames(
        QStringLiteral("org;unid;funcao;subfuncao;programa;projativ"));
    // The caller gets back the statements in the order they were filled.
    return runner.ran();
}

} // namespace tessela::programme

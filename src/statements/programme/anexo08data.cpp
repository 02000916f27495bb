// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo08data.h"

#include "anexo08queries.h"
#include "programmelookups.h"

namespace tessela::programme {

namespace {

// The ordinary part of a programme: what is not linked, shown only for a positive commitment.
sql::Value ordinaryPart(const Record &r)
{
    // A null or non-positive ORDINARIO gives a null TOTAL, which leaves it blank. Otherwise the
    // linked part is subtracted. For example, 1000 ordinary with 300 linked gives 700, and 0
    // ordinary gives null.
    const sql::Value ordinario = r.value(QStringLiteral("ORDINARIO"));
    if (ordinario.isNull() || ordinario.toMoney() <= Money())
        return {};
    return ordinario.toMoney() - r.value(QStringLiteral("VINCULADO")).toMoney();
}

} // namespace

// Each name comes from a pair of fields, the second suffixed _CADASTRO. The ORDINARIO and
// VINCULADO amounts are looked up in qrTotalPrograma by the same three fields, named alike on both
// sides.
Anexo08Data::Anexo08Data()
{
    DataSet &q = QueryAnexo8;
    q.addField(QStringLiteral("FUNCAO"), FieldType::Text, 2);
    addRegisteredName(q, QStringLiteral("NFUNCAO"), QStringLiteral("NFUNCAO_CADASTRO"), 60);
    q.addField(QStringLiteral("SUBFUNCAO"), FieldType::Text, 3);
    addRegisteredName(q, QStringLiteral("NSUBFUNCAO"), QStringLiteral("NSUBFUNCAO_CADASTRO"), 60);
    q.addField(QStringLiteral("PROGRAMA"), FieldType::Text, 4);
    addRegisteredName(q, QStringLiteral("NPROGRAMA"), QStringLiteral("NPROGRAMA_CADASTRO"), 60);
    const QString key = QStringLiteral("FUNCAO;SUBFUNCAO;PROGRAMA");
    addTotal(q, QStringLiteral("ORDINARIO"), key, qrTotalPrograma, key,
             QStringLiteral("ORDINARIO"));
    addTotal(q, QStringLiteral("VINCULADO"), key, qrTotalPrograma, key,
             QStringLiteral("VINCULADO"));
    // This is declared after ORDINARIO and VINCULADO because ordinaryPart reads both from the
    // record.
    q.addCalculatedField(QStringLiteral("TOTAL"), FieldType::Money, 4, ordinaryPart);
}

// dataFim only bounds the totals, while VarFILTROD filters both the totals and the programme
// lines.
QList<StatementQuery> fillAnexo08(sql::Connection &connection, QDate dataFim, const QString &RD,
                                  const QString &VarFILTROD, Anexo08Data &data)
{
    // The names and totals first: the lines look them up.
    QueryRunner runner(connection);
    runner.fill(data.qrTotalPrograma, queryTotais8(dataFim, RD, VarFILTROD));
    runner.fill(data.QueryAnexo8, queryAnexo8(VarFILTROD));
    runner.finish();
    // The rows are ordered by function, sub-function and programme, the same three fields the
    // totals are keyed by.
    data.QueryAnexo8.addIndex(QStringLiteral("INDICE"),
                              QStringLiteral("FUNCAO;SUBFUNCAO;PROGRAMA"));
    data.QueryAnexo8.setIndexName(QStringLiteral("INDICE"));
    return runner.ran();
}

} // namespace tessela::programme

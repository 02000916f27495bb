// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo02adata.h"

#include "connection.h"
#include "dataset.h"
#include "provider.h"

namespace tessela::budget {

// An empty deductions table yields a null scalar, which becomes the empty reference and so the
// plain variant.
Anexo02AVariant chooseAnexo02AVariant(sql::Connection &connection)
{
    const StatementQuery q = queryReferenciaDeducoes();
    const sql::Value rec = connection.scalar(q.text, q.params);
    return variantFor(rec.isNull() ? QString() : rec.toString());
}

void defineAnexo02AFields(DataSet &ds)
{
    ds.clearFields();
    ds.addField(QStringLiteral("CODRE"), FieldType::Text, 13);
    ds.addField(QStringLiteral("NOMRE"), FieldType::Text, 60);
    // Amount fields in the same order, V5 down to V1, in which queryAnexo02A selects its columns.
    for (const char *column : {"V5", "V4", "V3", "V2", "V1"})
        ds.addField(QString::fromLatin1(column), FieldType::Money, 2);
}

void fillAnexo02A(sql::Connection &connection, Anexo02AVariant variant, QDate dataIni,
                  QDate dataFim, const QString &VarFILTROR, DataSet &Query1)
{
    defineAnexo02AFields(Query1);
    const StatementQuery q = queryAnexo02A(variant, dataIni, dataFim, VarFILTROR);
    Provider(connection).fill(Query1, q.text, q.params);
    // The index is added after the fill, and it is made current before first(), so the first row
    // read is the lowest CODRE.
    Query1.addIndex(QStringLiteral("INDICE"), QStringLiteral("CODRE;V5;V4;V3;V2;V1"));
    Query1.setIndexName(QStringLiteral("INDICE"));
    Query1.first();
}

Money totalAnexo02A(const DataSet &Query1)
{
    // Only V1 is summed; adding the other columns would count the same revenue again at each lower
    // level.
    return Query1.sum(QStringLiteral("V1"));
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo18data.h"

#include "anexo18queries.h"
#include "dataset.h"
#include "provider.h"

namespace tessela::budget {

namespace {

const QString GRUPO = QStringLiteral("GRUPO");

// Trimming lets a GRUPO value padded with spaces still compare equal to "3" or "4".
QString categoriaAt(const DataSet &Query1, int position)
{
    return Query1.recordAt(position).value(GRUPO).toString().trimmed();
}

} // namespace

void fillAnexo18(sql::Connection &connection, const QString &VarFILTROD, DataSet &Query1)
{
    // Drops the indexes of an earlier fill of the same dataset before INDICE is added again.
    Query1.clearIndexes();
    const StatementQuery query = queryAnexo18(VarFILTROD);
    Provider(connection).fill(Query1, query.text, query.params);
    // The layout's group band breaks on GRUPO, so this order keeps each group's rows together only
    // when the rows of one CATEC share a GRUPO.
    Query1.addIndex(QStringLiteral("INDICE"), QStringLiteral("CATEC;DTPAG;NOME"));
    Query1.setIndexName(QStringLiteral("INDICE"));
}

QString tituloDoGrupo(const DataSet &Query1, int position)
{
    // Walks back from `position`, clamped to the last row, to the nearest row of category "3" or
    // "4". With no rows the loop starts at -1 and the result is empty. Example: categories 3, 5, 4
    // at rows 0 to 2; position 1 finds "5", then "3" at row 0, and gives TituloCorrentes.
    for (int i = std::min(position, Query1.recordCount() - 1); i >= 0; --i) {
        const QString categoria = categoriaAt(Query1, i);
        if (categoria == QLatin1String("3"))
            return TituloCorrentes;
        if (categoria == QLatin1String("4"))
            return TituloCapital;
    }
    return {};
}

bool semAuxiliosDeCapital(const DataSet &Query1)
{
    // An empty dataset gives true.
    for (int i = 0; i < Query1.recordCount(); ++i)
        if (categoriaAt(Query1, i) == QLatin1String("4"))
            return false;
    return true;
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo10data.h"

#include "dataset.h"
#include "provider.h"

namespace tessela::budget {

void fillAnexo10(sql::Connection &connection, Previsao previsao, QDate dataIni, QDate dataFim,
                 const QString &VarFILTROR, DataSet &QueryAnexo10)
{
    // The query's text and parameters go to the provider together; the filled rows are then
    // ordered by N1.
    const StatementQuery query = queryAnexo10(previsao, dataIni, dataFim, VarFILTROR);
    Provider(connection).fill(QueryAnexo10, query.text, query.params);
    QueryAnexo10.setIndexFieldNames(QStringLiteral("N1"));
}

Anexo10Totals sumAnexo10(const DataSet &QueryAnexo10)
{
    // Each total adds up one saldo column over every row of the dataset.
    return {QueryAnexo10.sum(QStringLiteral("SALDO_ORCADA_ATUAL")),
            QueryAnexo10.sum(QStringLiteral("SALDO_ATUAL")),
            QueryAnexo10.sum(QStringLiteral("SALDO"))};
}

} // namespace tessela::budget

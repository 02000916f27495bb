// SPDX-License-Identifier: GPL-3.0-or-later

#include "contasdata.h"

#include "dataset.h"
#include "provider.h"
#include "reportframe.h"
#include "statementform.h"

namespace tessela::balance {

// The fields are cleared first, so redefining a dataset does not add duplicates. GRUPO and EMPRESA
// are added only when requested, in the positions the queries return them.
void defineContasFields(DataSet &ds, const ContasFields &fields)
{
    ds.clearFields();
    if (fields.grupo)
        ds.addField(QStringLiteral("GRUPO"), FieldType::Integer);
    ds.addField(QStringLiteral("N2"), FieldType::Text, 6);
    ds.addField(QStringLiteral("NOME2"), FieldType::Text, fields.nome2);
    ds.addField(QStringLiteral("N3"), FieldType::Text, 6);
    ds.addField(QStringLiteral("NOME3"), FieldType::Text, fields.nome3);
    ds.addField(QStringLiteral("N4"), FieldType::Text, 6);
    ds.addField(QStringLiteral("NOME4"), FieldType::Text, 50);
    // The BALCO field is marked required.
    ds.addField(QStringLiteral("BALCO"), FieldType::Text, 6, true);
    ds.addField(QStringLiteral("TITCO"), FieldType::Text, 50);
    if (fields.empresa)
        ds.addField(QStringLiteral("EMPRESA"), FieldType::Integer);
    ds.addField(QStringLiteral("VALOR1"), FieldType::Money, 4);
    ds.setDisplayFormat(QStringLiteral("VALOR1"), frame::FormatoValor);
}

void fillContas(sql::Connection &connection, sql::Transaction &tx, DataSet &ds,
                const StatementQuery &query)
{
    // Change logging is turned off before filling, as these rows are only read.
    ds.setLogChanges(false);
    Provider(connection).fill(ds, tx, query.text, query.params);
    // Leaves the dataset on its first row after the fill.
    ds.first();
}

} // namespace tessela::balance

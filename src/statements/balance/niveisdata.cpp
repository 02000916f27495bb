// SPDX-License-Identifier: GPL-3.0-or-later

#include "niveisdata.h"

#include "dataset.h"
#include "provider.h"
#include "reportframe.h"
#include "statementform.h"

namespace tessela::balance {

QString nomeIndentado(const QString &balco, const QString &titco)
{
    int spaces = 6; // an account
    // The tests run from class down. "140000" gets 1 space, "141000" gets 3, "141100" gets 4, and
    // any other code, such as "141101", gets 6.
    if (balco.mid(2, 4) == QLatin1String("0000"))
        spaces = 1; // a class
    else if (balco.mid(3, 3) == QLatin1String("000"))
        spaces = 3; // a group
    else if (balco.mid(4, 2) == QLatin1String("00"))
        spaces = 4; // a sub-group
    return QString(spaces, QLatin1Char(' ')) + titco;
}

void defineNiveisFields(DataSet &ds, int nomeSize)
{
    // The fields are cleared first, so calling this again replaces the definition rather than
    // adding to it.
    ds.clearFields();
    ds.addField(QStringLiteral("balco"), FieldType::Text, 6);
    ds.addField(QStringLiteral("titco"), FieldType::Text, 30);
    for (const char *valor : {"valor1", "valor2", "valor3", "valor4"}) {
        ds.addField(QString::fromLatin1(valor), FieldType::Money, 4);
        ds.setDisplayFormat(QString::fromLatin1(valor), frame::FormatoValor);
    }
    // nome is computed for each record from its balco and titco, at the size the caller passes.
    ds.addCalculatedField(QStringLiteral("nome"), FieldType::Text, nomeSize,
                          [](const Record &r) -> sql::Value {
                              return nomeIndentado(r.value(QStringLiteral("balco")).toString(),
                                                   r.value(QStringLiteral("titco")).toString());
                          });
}

void fillNiveis(sql::Connection &connection, sql::Transaction &tx, DataSet &ds,
                const StatementQuery &query)
{
    ds.setLogChanges(false);
    Provider(connection).fill(ds, tx, query.text, query.params);
    // After filling, the dataset is positioned on its first row.
    ds.first();
}

bool pontilhadoSubgrupo(const QString &balco, Money valor2, bool excetoGrupo311)
{
    // Zero never gets a leader. With excetoGrupo311, "311200" gives false and "312200" gives true.
    if (valor2.isZero())
        return false;
    return !(excetoGrupo311 && balco.startsWith(QLatin1String("311")));
}

bool pontilhadoClasse(Money valor4)
{
    return !valor4.isZero();
}

Money totalDasClasses(const DataSet &ds)
{
    // The sum covers valor4 over every row of the dataset.
    return ds.sum(QStringLiteral("valor4"));
}

} // namespace tessela::balance

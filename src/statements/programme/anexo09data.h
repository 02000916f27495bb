// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "statementform.h"

#include <QList>
#include <QString>

namespace tessela {

namespace sql {
class Connection;
}

namespace programme {

// The datasets of Anexo 09: the committed totals by órgão, unit and function (QueryAnexo9) and
// the name tables.
//
// QueryAnexo9: org (DESDIS.PODER), NOrg, unid (DESDIS.ORGAO), NUnid, funcao, NFuncao, Total.
struct Anexo09Data
{
    DataSet QueryAnexo9{QStringLiteral("QueryAnexo9")};
    DataSet qrOrgao{QStringLiteral("qrOrgao")};
    DataSet qrUnidade{QStringLiteral("qrUnidade")};
    DataSet qrFuncao{QStringLiteral("qrFuncao")};

    Anexo09Data();
};

// Reads everything (one read-only transaction) and orders the rows by "ORG;UNID;FUNCAO" (client
// index "INDICE"). Returns the queries as they ran.
QList<StatementQuery> fillAnexo09(sql::Connection &connection, const QString &RD,
                                  const QString &VarFILTROD, Anexo09Data &data);

} // namespace programme
} // namespace tessela

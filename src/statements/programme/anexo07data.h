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

// The datasets of Anexo 07: the functional-programmatic codes (QueryAnexo7), the name tables and
// the committed totals per code.
//
// QueryAnexo7, in order: funcao, NFuncao, subfuncao, NSubfuncao, programa, NPrograma, projativ,
// TIPO, NProjAtiv, cfpro; TotalProjeto, TotalAtividade and TotalSemClassificacao looked up by
// cfpro in qrTotais; TotalProjAtiv, their sum, a missing total counting as 0. A function,
// sub-function, programme or project/activity without a register (or a project/activity of a
// type outside 1 to 4) is named "SEM CLASSIFICAÇÃO".
struct Anexo07Data
{
    DataSet QueryAnexo7{QStringLiteral("QueryAnexo7")};
    DataSet qrFuncao{QStringLiteral("qrFuncao")};
    DataSet qrSubFuncao{QStringLiteral("qrSubFuncao")};
    DataSet qrPrograma{QStringLiteral("qrPrograma")};
    DataSet qrProjAtiv{QStringLiteral("qrProjAtiv")};
    DataSet qrTotais{QStringLiteral("qrTotais")};

    Anexo07Data();
};

// Reads everything (one read-only transaction) and orders the codes by cfpro (client index
// "INDICE"). Returns the queries as they ran.
QList<StatementQuery> fillAnexo07(sql::Connection &connection, const QString &VarFILTROD,
                                  const QString &RD, const QString &VarFILTROR, Anexo07Data &data);

} // namespace programme
} // namespace tessela

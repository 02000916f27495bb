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

// The datasets of Anexo 06: the lines (QueryAnexo6), the name tables they look their names up in
// and the committed totals per line.
//
// QueryAnexo6, in order: org (DESDIS.PODER), NOrg, unid (DESDIS.ORGAO), NUnid, funcao, NFuncao,
// subfuncao, NSubfuncao, programa, NPrograma, projativ, NProjAtiv, cfpro; TotalProjeto,
// TotalAtividade and TotalSemClassificacao looked up by (org, unid, cfpro) in qrTotais;
// TotalProjAtiv, their sum, a missing total counting as 0. A function, sub-function, programme
// or project/activity without a register (or a project/activity code that does not begin with a
// digit) is named "SEM CLASSIFICAÇÃO".
struct Anexo06Data
{
    DataSet QueryAnexo6{QStringLiteral("QueryAnexo6")};
    DataSet qrOrgao{QStringLiteral("qrOrgao")};
    DataSet qrUnidade{QStringLiteral("qrUnidade")};
    DataSet QRFUNCAO{QStringLiteral("QRFUNCAO")};
    DataSet QRSUBFUNCAO{QStringLiteral("QRSUBFUNCAO")};
    DataSet QRPROGRAMA{QStringLiteral("QRPROGRAMA")};
    DataSet qrProjAtiv{QStringLiteral("qrProjAtiv")};
    DataSet qrTotais{QStringLiteral("qrTotais")};

    Anexo06Data();
};

// Reads everything (one read-only transaction) and orders the lines by
// "org;unid;funcao;subfuncao;programa;projativ". Returns the queries as they ran.
QList<StatementQuery> fillAnexo06(sql::Connection &connection, const QString &VarFILTROD,
                                  const QString &RD, const QString &VarFILTROR, Anexo06Data &data);

} // namespace programme
} // namespace tessela

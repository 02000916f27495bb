// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "statementform.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tessela {

namespace sql {
class Connection;
}

namespace programme {

// The datasets of Anexo 08: the programmes (QueryAnexo8) and their committed totals.
//
// QueryAnexo8, in order: FUNCAO, NFUNCAO, SUBFUNCAO, NSUBFUNCAO, PROGRAMA, NPROGRAMA (each name
// "SEM CLASSIFICAÇÃO" when its code has no register, the columns …_CADASTRO as read); ORDINARIO
// and VINCULADO looked up by (FUNCAO, SUBFUNCAO, PROGRAMA) in qrTotalPrograma; TOTAL. Despite
// their names ORDINARIO is the whole committed amount of the programme and TOTAL its ordinary
// part: ORDINARIO − VINCULADO, only when ORDINARIO is above zero (otherwise empty).
struct Anexo08Data
{
    DataSet QueryAnexo8{QStringLiteral("QueryAnexo8")};
    DataSet qrTotalPrograma{QStringLiteral("qrTotalPrograma")};

    Anexo08Data();
};

// Reads everything (one read-only transaction), commitments up to dataFim, and orders the
// programmes by "FUNCAO;SUBFUNCAO;PROGRAMA" (client index "INDICE"). Returns the queries as they
// ran.
QList<StatementQuery> fillAnexo08(sql::Connection &connection, QDate dataFim, const QString &RD,
                                  const QString &VarFILTROD, Anexo08Data &data);

} // namespace programme
} // namespace tessela

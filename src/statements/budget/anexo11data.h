// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo11queries.h"
#include "dataset.h"
#include "money.h"

#include <QList>
#include <QString>

namespace tessela {

namespace sql {
class Connection;
}

namespace budget {

// The small datasets the lines of Anexo 11 read their amounts and names from, each by its key:
// the six kinds of budget change and the commitments by FICHA, the element names by code, the
// group names by ORG code.
struct Anexo11Lookups
{
    DataSet Query_dotac_mais{QStringLiteral("Query_dotac_mais")};
    DataSet Query_dotac_menos{QStringLiteral("Query_dotac_menos")};
    DataSet Query_dotac_mais_zero{QStringLiteral("Query_dotac_mais_zero")};
    DataSet Query_dotac_menos_zero{QStringLiteral("Query_dotac_menos_zero")};
    DataSet queryremaneja_mais{QStringLiteral("queryremaneja_mais")};
    DataSet queryremaneja_menos{QStringLiteral("queryremaneja_menos")};
    DataSet Query_Vadem{QStringLiteral("Query_Vadem")};
    DataSet qrCatec{QStringLiteral("qrCatec")};
    DataSet qrOrgao{QStringLiteral("qrOrgao")};

    DataSet &alteracao(Alteracao kind);
};

// The grand totals of the six printed columns.
struct Anexo11Totals
{
    Money orcada;        // initial appropriation and supplementary credits
    Money especial;      // special and extraordinary credits
    Money remanejamento; // reallocations
    Money total;         // the authorised credit
    Money empenhada;     // committed
    Money dif;           // authorised − committed
};

// Every query the lines need, in the order they run: the element and group names, the six kinds
// of budget change, the commitments, then the lines.
QList<StatementQuery> anexo11Queries(AgrupamentoOrgao agrupamento, const Anexo11Filtros &filtros);

// Fills the look-up datasets and QueryAnexo11: its data fields org, ficha, catec, dotac; the
// looked-up amounts suple_mais, suple_menos, especial_mais, especial_menos, remaneja_mais,
// remaneja_menos and Empenhada (by ficha), nocat (by catec) and noorg (by org), a missing one
// counting as 0 or empty; and the computed suple, especial, remanejamento, orcada
// (dotac + suple), total (orcada + especial + remanejamento) and dif (total − Empenhada). Ordered
// by the index "INDICE" on "org;catec;ficha".
void fillAnexo11(sql::Connection &connection, AgrupamentoOrgao agrupamento,
                 const Anexo11Filtros &filtros, Anexo11Lookups &lookups, DataSet &QueryAnexo11);

Anexo11Totals sumAnexo11(const DataSet &QueryAnexo11);

} // namespace budget
} // namespace tessela

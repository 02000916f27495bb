// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "registerqueries.h"

#include <QString>

namespace tessela {
class DataSet;
namespace sql {
class Connection;
}
} // namespace tessela

namespace tessela::restos {

// The class of creditor of a commitment from its economic category code (CREDOR): the first
// rule that matches wins; codes written with dots match only the two full dotted ones.
QString creditorClass(const QString &catec);

// The class of a budget fiche's type (GrTipo): education, FUNDEB, health, unlinked …; empty for
// a type outside the list.
QString ficheTypeClass(const QString &tipo);

// The title of a year group of the register (tit) for the selection: `tipos` is the group's
// year, `de` and `ate` the period typed for PorPeriodo.
QString yearGroupTitle(RegisterSelection selection, int tipos, const QString &de,
                       const QString &ate);

// The legal reference of the register's header (ppart): empty for SeraoInscritos and
// VinculadoSaude.
QString legalReference(RegisterSelection selection);

// The detail order within year, group, code and type.
enum class RegisterOrder { Nome, Numero };

// Gives cdsPrint its fields (the query's columns, CREDOR and GrTipo computed when a row is
// stored) — once, on an empty dataset.
void definePrintFields(DataSet &cdsPrint);

// Refills cdsPrint with the query and orders it under the index "INDICE": year, then group,
// code, type, name or number, date (InscritosENaoInscritos adds the date once more, as the
// printed order has it).
void fillPrint(sql::Connection &connection, DataSet &cdsPrint, const RegisterQuery &query,
               RegisterSelection selection, RegisterOrder order);

} // namespace tessela::restos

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

// The class of creditor of a commitment from its economic category code (CREDOR). A code of the
// current classification ("3.3.90.39", "4.4.90.51.01") is read by group, modality and element:
// personnel (group 1; element 13 "Previdencia Social", the rest "Pessoal Civil"), debt service
// (groups 2 and 6), transfers (the modalities to other governments, institutions, consortia or
// abroad), financial investments (group 5 applied directly), suppliers (groups 3 and 4 applied
// directly, elements of goods, services and works), else "Outros". An undotted code of the
// former classification keeps its prefixes (312, 313, 41 suppliers; 435, 436 debt service; 32,
// 43 transfers; 42 financial investments; the first that matches wins).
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

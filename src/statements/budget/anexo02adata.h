// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo02aqueries.h"
#include "money.h"

#include <QDate>
#include <QString>

namespace tessela {

class DataSet;

namespace sql {
class Connection;
}

namespace budget {

// The variant of this database: the first deduction reference read with
// queryReferenciaDeducoes() (none when the table is empty).
Anexo02AVariant chooseAnexo02AVariant(sql::Connection &connection);

// Empties Query1 and gives it its fields, in order: CODRE (13), NOMRE (60), V5, V4, V3, V2, V1
// (amounts, two decimals).
void defineAnexo02AFields(DataSet &Query1);

// Fills Query1 with queryAnexo02A() and orders it by the index "INDICE" (CODRE;V5;V4;V3;V2;V1):
// every heading just before its subdivisions, since the codes of higher levels are padded with
// zeros.
void fillAnexo02A(sql::Connection &connection, Anexo02AVariant variant, QDate dataIni,
                  QDate dataFim, const QString &VarFILTROR, DataSet &Query1);

// The total revenue: the level-1 amounts (V1) only; the lower levels are detail of them.
Money totalAnexo02A(const DataSet &Query1);

} // namespace budget
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

class DataSet;

namespace sql {
class Connection;
}

namespace budget {

// The group titles of the list, by the commitment's economic category.
inline const QString TituloCorrentes
    = QStringLiteral("Auxilios, Subvencoes e Contribuicoes Correntes:");
inline const QString TituloCapital
    = QStringLiteral("Auxilios e Contribuicoes para Despesas de Capital:");

// Fills Query1 with the payments of grants (the run's VarFILTROD appended) and makes its index
// "INDICE" on "CATEC;DTPAG;NOME" current: classification, then payment date, then name.
void fillAnexo18(sql::Connection &connection, const QString &VarFILTROD, DataSet &Query1);

// The title of the group that the row at `position` (in the current order) opens: current grants
// for category "3", capital ones for "4"; any other category keeps the title of the last group
// that had one (empty before any).
QString tituloDoGrupo(const DataSet &Query1, int position);

// True when no payment of the list is a capital grant (category "4"): the summary then adds the
// capital heading with the declaration that none were made.
bool semAuxiliosDeCapital(const DataSet &Query1);

} // namespace budget
} // namespace tessela

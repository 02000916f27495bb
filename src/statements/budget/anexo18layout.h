// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::budget {

// The report `relatorio18` of Anexo 18: Letter portrait, margins 6.35 mm, over the pipeline
// Query1. The page header is the portrait frame (entity block, "A N E X O   18" and the title in
// bold, PPTIP1, the page number) with the column captions on two lines ("Nome", "Endereco";
// "Cep/Cidade", "Data", "VALOR R$"). A group on GRUPO prints its title centred (the item
// ppTituloGrupo, set per group) and closes with "TOTAL" and its sum of VAPAG. Each payment takes
// two lines: NOME and ENDER; CEP, CEPCI, DTPAG and VAPAG. The summary holds the capital heading
// and the three lines of the declaration that no capital grants were made (ppTituloCapital,
// ppDeclaracao1 to 3, emptied per run), "TOTAL" with the grand total, the place-and-date line and
// the three signature regions; the page footer a rule.
inline const QString PipelineAnexo18 = QStringLiteral("Query1");
inline const QString TituloGrupo18 = QStringLiteral("ppTituloGrupo");
inline const QString TituloCapital18 = QStringLiteral("ppTituloCapital");
inline const QString Declaracao18[3]
    = {QStringLiteral("ppDeclaracao1"), QStringLiteral("ppDeclaracao2"),
       QStringLiteral("ppDeclaracao3")};

report::ReportLayout relatorioAnexo18();

} // namespace tessela::budget

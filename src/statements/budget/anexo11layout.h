// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::budget {

// The report `relatorio11` of Anexo 11: Letter landscape, margins 6.35 mm but 11.35 mm on the
// left, over the pipeline QueryAnexo11. The page header (59 mm): the entity block, "A N E X O   11"
// and "COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA" in bold, PPTIP1, the page number, and
// between two rules "COD", "ESPECIFICACAO" and the six column headings. A group on org prints
// org and noorg at its start (not repeated on a page it continues on) and closes with
// "T O T A L  D O  ORGAO" and its six sums between rules; a group on catec closes with catec and
// nocat and, on the line below, the element's six sums. The budget lines themselves do not print.
// The summary: "T O T A L " above "O R C A M E N T A R I O" with the grand sums, the
// place-and-date line and the three signature regions. Amounts: orcada, especial, remanejamento,
// total, Empenhada, dif.
inline const QString PipelineAnexo11 = QStringLiteral("QueryAnexo11");

report::ReportLayout relatorioAnexo11();

} // namespace tessela::budget

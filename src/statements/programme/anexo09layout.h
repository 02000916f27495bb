// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::programme {

// The report `relatorio9` of Anexo 09: Letter portrait, margins 6.35 mm but 11.35 mm on the left,
// no page footer. The page header holds the common entity block, "A N E X O   9" (bold) and
// "DEMONSTRATIVO DA DESPESA POR ORGAO E UNIDADE", the caption PPTIP1, the page number and the
// heading "ORGAOS" between two rules. The órgão header prints its code, name and total; the unit
// header (a unit and its functions kept on one page where they fit) the órgão and unit codes, the
// unit's name and total, all bold; each row a function's code, name and total; a rule closes
// each unit. The summary holds "T O T A L   G E R A L", the date and the signatures.
inline const QString PipelineAnexo9 = QStringLiteral("QueryAnexo9");

report::ReportLayout relatorioAnexo09();

} // namespace tessela::programme

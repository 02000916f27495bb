// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::programme {

// The report `relatorio8` of Anexo 08: Letter portrait, margins 6.35 mm. The page header holds
// the common entity block, the four title lines (the first bold), the caption PPTIP1 with the
// page number and the headings "CODIGO", "ESPECIFICACAO", "ORDINARIO", "VINCULADO", "T O T A L"
// between two rules. Under "ORDINARIO" prints TOTAL (the ordinary part), under "VINCULADO" the
// linked part and under "T O T A L" the field ORDINARIO (the whole commitment). Function and
// sub-function headers (not repeated on a page their group continues on) print their codes,
// names and sums, computed ahead, with a short rule under the amounts; each programme prints
// function, sub-function and programme codes, its name (wrapping) and its amounts (the linked
// part blank when zero). The summary holds "TOTAL" with the grand sums, the date and the
// signatures; the page footer a rule.
inline const QString PipelineAnexo8 = QStringLiteral("QueryAnexo8");

report::ReportLayout relatorioAnexo08();

} // namespace tessela::programme

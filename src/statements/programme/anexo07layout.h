// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::programme {

// The report `relatorio7` of Anexo 07: Letter portrait, margins 6.35 mm. The page header holds
// the common entity block, the four title lines (the first bold), the caption PPTIP1 with the
// page number and the column headings between two rules. Function, sub-function and programme
// headers (the programme's kept together) print their codes, names and totals, computed ahead,
// with a short rule under the amounts; the project/activity lines themselves are not printed.
// The summary holds "TOTAL" with the grand sums, the date and the signatures; the page footer a
// rule.
inline const QString PipelineAnexo7 = QStringLiteral("QueryAnexo7");

report::ReportLayout relatorioAnexo07();

} // namespace tessela::programme

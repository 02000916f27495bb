// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::programme {

// The report `relatorio6` of Anexo 06: Letter portrait, margins 6.35 mm, the page count not
// printed. It has no page header: the page heading is the header of the budget unit group, which
// starts a new page for every unit and prints again on each page the unit continues on — the
// common entity block, the title, the caption PPTIP1 with the page number, "Orgao:" and
// "Unidade Orcamentaria:" with their codes and names, and the column headings between two rules.
// Function, sub-function and programme headers (each kept together) print their codes, names and
// totals, computed ahead, with a short rule under the amounts; each line prints its
// functional-programmatic code, its name (wrapping) and its amounts (projects and activities
// blank when zero). The unit closes with "TOTAL", the report with "TOTAL GERAL", the date and the
// signatures; the page footer is a rule.
inline const QString PipelineAnexo6 = QStringLiteral("QueryAnexo6");
inline const QString TituloAnexo06 = QStringLiteral("ANEXO 06   - PROGRAMA DE TRABALHO");

report::ReportLayout relatorioAnexo06();

} // namespace tessela::programme

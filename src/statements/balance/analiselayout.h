// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::balance {

// The report `relatorio` of the balance analysis: Letter portrait, margins 6.35 mm. The page
// header holds the coat of arms (only when MOSTRA is "S"), the entity name CLI, the title TIT and
// the consolidation caption PPTIP1 in bold, and "Pag 00" at the right.
//
// Two pages: the detail band prints once per row of the pipeline PipelinePaginas (field PAGINA,
// 1 and 2, a new page for the second) and holds one region per page, of which the run shows the
// row's own. Page 1: "BALANÇO ORÇAMENTÁRIO", "BALANÇO FINANCEIRO" and "DEMONSTRATIVO DAS
// VARIAÇÕES PATRIMONIAIS"; page 2: "BALANÇO PATRIMÔNIAL" and "DEMONSTRAÇÃO DAS SITUAÇÕES
// PATRIMONIAL E FINANCEIRA". Amounts stand in two columns: the detail amounts in the inner one,
// subtotals and results in the outer one on the line of the last item they close. The warning
// lines (erro1 … erro20, erro51) are hidden in the design. The summary band holds DtFinal and the
// three signature regions; the page footer a rule.
//
// Every amount is a label named as its figure (V1 … V51, V13a, V13b, V13c, V24B, v33b) with the
// design text "0,00"; the captions set by the run are PPDESU1, super2, ATIVO, super40, super41,
// super44, SUPER47, SUPER50 and SUPER51.
inline const QString PipelinePaginas = QStringLiteral("PAGINAS");
inline const QString RegiaoPagina1 = QStringLiteral("ppPagina1");
inline const QString RegiaoPagina2 = QStringLiteral("ppPagina2");

report::ReportLayout relatorioAnalise();

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::debt {

// The reports of the debt statements, over the pipeline DBPDIVIDA (the working table as
// prepareForReport leaves it). Every amount "#,0.00;-#,0.00", right-aligned, 8 pt; no rows give
// a blank report. The page header holds the entity block, "A N E X O   16" or "17", the title and
// the consolidation caption PPTIP1 (bold 10 pt), the page number at the right and the column
// headings between rules; the summary "TOTAL" between rules, then DtFinal and the three signature
// regions; the page footer a rule.
inline const QString PipelineDivida = QStringLiteral("DBPDIVIDA");
inline const QString TituloAnexo16 = QStringLiteral("DEMONSTRATIVO DA DIVIDA FUNDADA INTERNA");
inline const QString TituloAnexo17 = QStringLiteral("DEMONSTRATIVO DA DIVIDA FLUTUANTE");

// Relatorio16: Letter landscape, two passes. Groups GR3 (header on a light green band: TIT3 and
// the group's sums of VA1 … VA7, bold), GR4 (TIT4 bold italic, its sums, a rule) and EMPRESA (no
// bands); one detail line per row: EMPRESA, TITCO, VA1 … VA7.
report::ReportLayout relatorio16();

// Relatorio17: Letter portrait. The detail is hidden: one line per title in the footer of a TITCO
// group (EMPRESA, TITCO and the group's sums of VA1 … VA4). TFrmAnexo17 (two passes) nests it in
// GR3 (light green header, TIT3 and sums), GR4 (TIT4 bold italic, sums, a rule) and EMPRESA; the
// model up to 2006 (one pass) has the TITCO group alone, whose line shows the entity of its last
// row.
report::ReportLayout relatorio17(bool ate2006);

} // namespace tessela::debt

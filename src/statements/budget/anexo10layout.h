// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::budget {

// The report `relatorio10` of Anexo 10: Letter portrait, margins 6.35 mm but 11.35 mm on the left,
// over the pipeline QueryAnexo10. The page header (58.7 mm) is the portrait frame (entity block,
// "A N E X O   10" and the title in bold, the forecast printed, PPTIP1, the page number) with the
// column headings
// between two rules: "T I T U L O S", "O R C A D A", "ARRECADADA", and "D I F E R E N C A S"
// over a short rule above "PARA MAIS" and "PARA MENOS". One line per heading: N1, NOME1 (word
// wrapping, the line grows), ORCADA_ATUAL, ATUAL, DIF_MAIS and DIF_MENOS, the amounts blank when
// zero. The summary: "T O T A L  G E R A L" with the sums of SALDO_ORCADA_ATUAL and SALDO_ATUAL
// and the sum of SALDO in one of the two difference columns (the items named below, one hidden per
// run), the place-and-date line and the three signature regions. The page footer is a rule.
inline const QString PipelineAnexo10 = QStringLiteral("QueryAnexo10");
inline const QString DiferencaMais10 = QStringLiteral("PpDBCalc3Mais");
inline const QString DiferencaMenos10 = QStringLiteral("PpDBCalc3Menos");
// The forecast printed, under the title ("Previsão inicial" / "Previsão atualizada").
inline const QString Previsao10 = QStringLiteral("ppPrevisao");

report::ReportLayout relatorioAnexo10();

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::balance {

// The report `relatorio` of the budget balance of the 2009 model: A4 landscape, revenue
// (CDSATIVO through DBPIPATIVO) on the left and expenditure (CDSPASSIVO through DBPIPPASSIVO)
// on the right as two sub-reports side by side in one detail band, each grouped on N1 with the
// group's sums in its header and "SOMA" at its end; under them the balancing lines "DEFICIT",
// "SUPERAVIT" and "TOTAL", the closing date and the signatures.
//
// Items set per run: Tit2 (title), PrevisaoOrcamentario under it ("Previsão inicial" / "Previsão
// atualizada"), TIT_PREV ("INICIAL" / "ATUALIZADA"), the twelve balancing
// labels PDEFICIT … DDTOTAL, and the frame's PPTIPO, DtFinal and signature regions.
inline const QString PipelineAtivo = QStringLiteral("DBPIPATIVO");
inline const QString PipelinePassivo = QStringLiteral("DBPIPPASSIVO");
inline const QString TituloPadrao = QStringLiteral("ANEXO 12 - BALANÇO ORÇAMENTÁRIO");
inline const QString PrevisaoOrcamentario = QStringLiteral("ppPrevisao");

report::ReportLayout relatorioBalancoOrcamentario();

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::balance {

// The report `relatorio12` of the budget balance up to the 2008 exercise: Letter portrait, the
// revenue lines (QueryAnexo12Rec) with "Soma", "Deficits" and "T O T A L", then the expenditure
// sub-report (QueryAnexo12Desp) with its own headings and "Soma", "Superavits" and "T O T A L",
// then the signature regions. The closing-date line stays hidden in this model.
//
// Items set per run: the frame's PPTIP1 and signature regions, and the labels of the balancing
// rows: receita DEFPREV, DEFEXEC, DEFDIF, TOTPREV, TOTEXEC, TOTDIF; despesa SUPPREV, SUPEXEC,
// SUPDIF, TOTDPREV, TOTDEXEC, TOTDDIF.
inline const QString PipelineReceita12 = QStringLiteral("QueryAnexo12Rec");
inline const QString PipelineDespesa12 = QStringLiteral("QueryAnexo12Desp");

report::ReportLayout relatorioAnexo12();

} // namespace tessela::balance

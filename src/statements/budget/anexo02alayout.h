// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::budget {

// The report `relatorio1` of Anexo 02A: Letter portrait, margins 6.35 mm, one pass ("pag 00").
// The page header is the portrait frame (entity block, the title, PPTIP1 and the page number)
// with the column headings "CODIGO", "ESPECIFICACAO", "DESDOBRAMENTO", "FONTE" and "CATEGORIA"
// over "ECONOMICA" between two rules. One detail line per row of the pipeline Query1: CODRE,
// NOMRE (word-wrapping, the line grows), V5 under "DESDOBRAMENTO", V2 to V4 at one place under
// "FONTE", V1 under the category column; amounts blank when zero. The summary holds "T O T A L"
// with the sum of V1 between dotted rules, the place-and-date line and the signature regions;
// the page footer a dotted rule and RODAPE.
inline const QString PipelineAnexo02A = QStringLiteral("Query1");
inline const QString TituloAnexo02A
    = QStringLiteral("ANEXO 02 - RECEITA SEGUNDO AS CATEGORIAS ECONÔMICAS");

report::ReportLayout relatorioAnexo02A();

} // namespace tessela::budget

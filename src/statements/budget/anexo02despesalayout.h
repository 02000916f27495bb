// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo02despesaqueries.h"
#include "layout.h"

#include <QString>

namespace tessela {

namespace report {
class Report;
}

namespace budget {

// The report of each expenditure statement: relatorio2 (02B), relatorio3 (02C), relatorio4 (02D),
// RELATORIO5 (02E). Letter portrait, margins 6.35 mm, two passes. The page header is the portrait
// frame (entity block, the member's title, its consolidation label PPTIP2, PPTIP3, PPTIP4 or
// PPTIPO5 and "pag 00") with the column headings "CODIGO", "ESPECIFICACAO", "DESDOBRO",
// "ELEMENTO", "MODALIDADE", "GRUPO" and "CATEGORIA" over "ECONOMICA" between two rules.
//
// Groups, outermost first, over the member's pipeline: the administrative ones, each starting a
// new page (02C: PODER with its bold total; 02D: PODER, then ORGAO with its bold total and a rule
// as footer; 02E: PODER, ORGAO with the rule, then UNIDADE with its bold total), then CATEGORIA,
// GRUPO, MODALIDADE and ELEMENTO, each heading with its dotted code ("0." for the category and
// the group, "00." for the modality), its name and its total (computed ahead) in its own column
// with a short rule under it; 02C keeps each economic group together on a page. Every heading is
// printed again on a page its group continues on. The detail prints CATEC, NCATEC and VADEM under
// "DESDOBRO" (the band ppDetalhe, printed on the rows whose DETALHE is "S" through its hook); the
// element's short rule follows the same field.
// The summary holds "T O T A L" (02B) or "T O T A L    G E R A L" with the sum of VADEM, the
// place-and-date line and the signature regions; the page footer a rule and RODAPE.
QString pipelineAnexo02Despesa(Anexo02Despesa member); // "Query2", "Query5", "Query9", "QUERY10"
QString tituloAnexo02Despesa(Anexo02Despesa member);
QString captionAnexo02Despesa(Anexo02Despesa member); // "PPTIP2" … "PPTIPO5"

report::ReportLayout relatorioAnexo02Despesa(Anexo02Despesa member);

// The print-time hooks the layout needs: the dotted codes of the economic headings, the detail
// band and the element's short rule.
void setAnexo02DespesaHooks(report::Report &report);

} // namespace budget
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::restos {

// The two reports of the restos a pagar. Both carry the restos header: the coat of arms, CLNT1
// (bold 11 pt), END_CGC and the exercise line ANO of the entity record, the page number at the
// right and the caption "REGISTRO DE RESTOS A PAGAR"; neither carries signatures. Amounts
// "#,0.00;-#,0.00", right-aligned, 8 pt; the page footer is a rule.

// The register's pipeline (cdsPrint) and its run-time labels.
inline const QString PipelinePrint = QStringLiteral("ppPrint");
inline const QString ItemVinculo = QStringLiteral("lblVinculo"); // "Codigo de Aplicação: …"
inline const QString ItemPart = QStringLiteral("ppart");         // the legal reference
inline const QString ItemExerc = QStringLiteral("exerc");        // "EXERCÍCIO DE 2024"
inline const QString ItemTipo = QStringLiteral("PPTIPO");        // consolidated, entity or group
inline const QString ItemAno = QStringLiteral("ANO");            // the header's exercise line
inline const QString ItemTit = QStringLiteral("tit");            // the title of a year group
inline const QString ItemNoData = QStringLiteral("ppSemDados");  // shown when nothing is listed

// The register of restos a pagar `relatorio`: Letter portrait. Groups TIPOS (year: tit, the
// column captions), VINGRUPO (no bands), VINCODIGO (the link and its name), GrTipo (the class of
// fiche type); detail NEMPG, EMPRESA, DATAE, NOME, CATEC, CREDOR and the three amounts; footers
// "TOTAL DO TIPO", "TOTAL", "TOTAL"; summary "TOTAL GERAL".
report::ReportLayout relatorio();

// The summary `RESUMO` over CDSVINCULOS: Letter landscape, two passes. A sky-blue VINGRUPO header
// with the group's totals ahead of its rows, one line per entity and link, "TOTAL GERAL".
inline const QString PipelineVinculos = QStringLiteral("ppVinculos");
inline const QString ItemExerc1 = QStringLiteral("EXERC1");
report::ReportLayout RESUMO();

} // namespace tessela::restos

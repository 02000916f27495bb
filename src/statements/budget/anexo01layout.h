// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::budget {

// The report `relatorio` of Anexo 01: A4 landscape, margins 6.35 mm, the page count in the header
// (two passes). The page header is the common landscape frame (entity block, PPTIPO,
// "Pag. 00 de 00", the title between two rules) with the two column headings "R E C E I T A" and
// "D E S P E S A" split by a rule at mid-page. The detail holds the revenue sub-report over
// DBPIPATIVO on the left and the expenditure sub-report over DBPIPPASSIVO on the right, with a
// rule between them down the whole band. Each sub-report groups on CATEGORIA (NOME1 as heading,
// not repeated on a page the category continues on), prints NOME2 and EXECUCAO per row,
// "SUB TOTAL" under a dotted rule per category and "TOTAL" at its end. The summary holds the
// place-and-date line and the three signature regions; the page footer a rule.
//
// Items set per run: the frame's PPTIPO, DtFinal and signature regions. The NOME2 texts of the
// two sides are named NomeAtivo and NomePassivo for their print-time hooks.
inline const QString PipelineAtivo = QStringLiteral("DBPIPATIVO");
inline const QString PipelinePassivo = QStringLiteral("DBPIPPASSIVO");
inline const QString SubReportAtivo = QStringLiteral("SubAtivo");
inline const QString SubReportPassivo = QStringLiteral("SubPassivo");
inline const QString NomeAtivo = QStringLiteral("ppNOME2Ativo");
inline const QString NomePassivo = QStringLiteral("ppNOME2Passivo");
inline const QString TituloAnexo01 = QStringLiteral(
    "ANEXO 01 - DEMONSTRATIVO DA RECEITA E DESPESA SEGUNDO AS CATEGORIAS ECONOMICAS");

report::ReportLayout relatorioAnexo01();

} // namespace tessela::budget

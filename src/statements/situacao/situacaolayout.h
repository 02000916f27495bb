// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"
#include "situacaodata.h"

#include <QString>

#include <vector>

namespace tessela::situacao {

// The report `Relatorio` of the economic-financial report: Letter portrait, the portrait frame
// (entity block, title, consolidation caption, page number; the place-and-date line and the
// signatures in the summary). It prints the rows of LINHAS (situacaodata.h) over DBPIPSITUACAO,
// grouped on SECAO: the section's title bold under a rule, then its rows — the column captions,
// values, totals (bold), quotients, notes across the page — and, in the section's footer, its
// chart (only the sections that have one print the footer).
//
// Items the form's hooks read: DescricaoSituacao (the row's text), NotaSituacao (a note's text),
// ValorSituacao1 … 6 (the amounts), the footer band RodapeSituacao and the chart regions
// GraficoSituacao<section>.
inline const QString PipelineSituacao = QStringLiteral("DBPIPSITUACAO");
inline const QString DescricaoSituacao = QStringLiteral("DescricaoSituacao");
inline const QString NotaSituacao = QStringLiteral("NotaSituacao");
inline const QString RodapeSituacao = QStringLiteral("RodapeSituacao");
inline const QString TituloSituacao = QStringLiteral("RELATÓRIO DA SITUAÇÃO ECONÔMICO-FINANCEIRA");
QString valorSituacao(int column);  // "ValorSituacao3"
QString graficoSituacao(int secao); // "GraficoSituacao2"

report::ReportLayout relatorioSituacao();

// Puts each chart in the footer of its section, as a region named graficoSituacao(secao).
void setGraficos(report::ReportLayout &layout, const std::vector<Grafico> &graficos);

} // namespace tessela::situacao

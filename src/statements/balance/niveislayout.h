// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::balance {

// The page of the old-model statements (Anexos 13, 14 and 15 up to the 2008 exercise): Letter
// portrait, the first side then the second, each starting a new page under its own heading
// ("R E C E I T A", "D E S P E S A" …), its lines indented by level with the amounts in three
// columns (accounts, sub-groups, groups and classes), and its total of the classes; the closing
// date and the signatures after the second side.

// The main pipeline: one row per side with SECAO (1, 2), LADO (the heading), LEGENDA (the total's
// caption) and TOTAL.
inline const QString PipelineSecoes = QStringLiteral("Secoes");
inline const QString PipelineNiveisAtivo = QStringLiteral("QueryAnexo13REC");
inline const QString PipelineNiveisPassivo = QStringLiteral("QueryAnexo13DES");

// Names the forms hook at print time, per side ("Ativo", "Passivo"): the side's list (printed
// in its section only) and the two leaders.
QString listaDoLado(const QString &lado);
QString pontilhadoSubgrupoItem(const QString &lado);
QString pontilhadoClasseItem(const QString &lado);

struct NiveisLayoutSpec
{
    QString nome;      // "relatorio13"
    QString anexo;     // "A N E X O   13"
    QString subtitulo; // "BALANÇO FINANCEIRO"
};

report::ReportLayout relatorioNiveis(const NiveisLayoutSpec &design);

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QString>

namespace tessela::balance {

// The side-by-side page of the 2009-model statements read from the closing balances (Balanço
// Financeiro, Balanço Patrimonial, Demonstração das Variações Patrimoniais): A4 landscape, the
// left side (CDSATIVO) beside the right side (CDSPASSIVO), each grouped on N2, N3 and N4 with the
// group sums beside the headings — N2 and N3 in the outer amount column, N4 in the inner one —
// and the account lines (TITCO, VALOR1) in the innermost column.

inline const QString PipelineContasAtivo = QStringLiteral("DBPIPATIVO");
inline const QString PipelineContasPassivo = QStringLiteral("DBPIPPASSIVO");

// Names the forms hook at print time, per side ("Ativo", "Passivo"): the detail band, the dotted
// rule under the N4 sum, and (with sections) the section footer's caption and running total.
QString detalheBand(const QString &lado);
QString sublinhadoN4(const QString &lado);
QString legendaSecao(const QString &lado);
QString totalSecao(const QString &lado);

struct ContasLayoutSpec
{
    QString titulo;      // the design title (Tit2)
    QString ladoAtivo;   // caption over the left half ("R E C E I T A")
    QString ladoPassivo; // over the right half ("D E S P E S A")
    // Balanço Patrimonial: an outer group on GRUPO whose footer prints a caption and a running
    // total (set by hooks); the sides then have no "TOTAL" of their own.
    bool secoes = false;
};

report::ReportLayout relatorioContas(const ContasLayoutSpec &design);

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "situacaolayout.h"

#include "items.h"
#include "reportframe.h"
#include "situacaodata.h"

namespace tessela::situacao {

using namespace report;

namespace {

constexpr double DataSize = 7;     // points
constexpr double LineHeight = 3.5; // mm
constexpr double TextWidth = 82;   // mm: the row's text
constexpr double ColumnWidth = 20; // mm: each amount column
constexpr double ChartHeight = 74; // mm: a section's chart

FontSpec roman(double size, bool bold = false)
{
    return items::font(frame::FonteRoman, size, bold);
}

double columnX(int column)
{
    // Amount columns start 1 mm past the text. Column 1 is at 83 mm and column 6 at 183 mm, and
    // each is 19 mm wide.
    return TextWidth + 1 + (column - 1) * ColumnWidth;
}

} // namespace

QString valorSituacao(int column)
{
    // This names the amount item of one column, for example "ValorSituacao3" for column 3.
    return QStringLiteral("ValorSituacao%1").arg(column);
}

QString graficoSituacao(int secao)
{
    // Charts are named by section number. setGraficos relies on the "GraficoSituacao" prefix to
    // remove earlier charts.
    return QStringLiteral("GraficoSituacao%1").arg(secao);
}

ReportLayout relatorioSituacao()
{
    ReportLayout layout = frame::frameLayout(frame::FrameFamily::Portrait, TituloSituacao,
                                             frame::PageNumberStyle::Plain);
    layout.name = QStringLiteral("Relatorio");
    layout.pipeline = PipelineSituacao;
    const double width = layout.page.printableWidth();

    Group secao;
    secao.name = QStringLiteral("GrupoSecao");
    // The group breaks on SECAO, so each section gets its title header and a footer sized for a
    // chart plus 4 mm.
    secao.breakField = QStringLiteral("SECAO");
    secao.keepTogether = true; // a section and its chart start a page rather than split
    secao.header.height = 7;
    secao.header.items.push_back(items::rule(0, 1.5, width, 0.3));
    secao.header.items.push_back(
        items::field(QStringLiteral("TITULO"), QRectF(0, 2.5, width, 4), roman(8.5, true)));
    secao.footer.name = RodapeSituacao;
    secao.footer.height = ChartHeight + 4;
    layout.groups.push_back(secao);

    Band &detail = layout.detail;
    detail.height = 3.7;
    detail.items.push_back(items::field(QStringLiteral("DESCRICAO"),
                                        QRectF(1, 0, TextWidth - 1, LineHeight), roman(DataSize),
                                        Alignment::Left, DescricaoSituacao));
    // DESCRICAO is printed by two items: one confined to the text column and one full-width in
    // italic 6.5 pt.
    ReportItem nota = items::field(QStringLiteral("DESCRICAO"), QRectF(1, 0, width - 1, LineHeight),
                                   roman(6.5), Alignment::Left, NotaSituacao);
    nota.font.italic = true;
    detail.items.push_back(nota);
    for (int c = 1; c <= Colunas; ++c) {
        // Each column carries a bold caption field C and an amount A in the same cell; a row fills
        // one or the other.
        const QRectF cell(columnX(c), 0, ColumnWidth - 1, LineHeight);
        detail.items.push_back(items::field(QStringLiteral("C%1").arg(c), cell,
                                            roman(DataSize - 0.5, true), Alignment::Right));
        detail.items.push_back(items::amount(QStringLiteral("A%1").arg(c), cell, roman(DataSize),
                                             frame::FormatoValor, valorSituacao(c)));
    }
    return layout;
}

void setGraficos(ReportLayout &layout, const std::vector<Grafico> &graficos)
{
    // The charts go in the footer of the first group only. Without a group nothing is placed.
    if (layout.groups.empty())
        return;
    Band &footer = layout.groups.front().footer;
    const double width = layout.page.printableWidth();
    // Earlier chart items are removed first, so calling this again replaces the charts instead of
    // adding to them.
    std::erase_if(footer.items, [](const ReportItem &item) {
        return item.name.startsWith(QLatin1String("GraficoSituacao"));
    });
    for (const Grafico &g : graficos)
        footer.items.push_back(
            chartItem(g.dados, QRectF(8, 2, width - 16, ChartHeight), graficoSituacao(g.secao)));
}

} // namespace tessela::situacao

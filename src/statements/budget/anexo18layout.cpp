// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo18layout.h"

#include "anexo18data.h"
#include "items.h"
#include "reportframe.h"

namespace tessela::budget {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// TextSize sets the font of captions, rows and totals. LineHeight is the height of each text box,
// so two of them fit in the detail's 8.2.
constexpr double TextSize = 8;
constexpr double LineHeight = 3.5;
// Columns, in mm from the left margin: the name and, on the second line, the postal code and the
// city; the address; the payment date; the amount, ending at the right margin.
constexpr double CepWidth = 20;
constexpr double EnderX = 96;
constexpr double DataX = 140;
constexpr double ValorWidth = 36;

// The amount column is 36 wide and ends at the printable width. For a width of 203.2 it starts at
// 167.2.
QRectF valorBox(double width, double top)
{
    return QRectF(width - ValorWidth, top, ValorWidth, LineHeight);
}

// y runs down the band. It starts 1 below the entity block's result, and each block's height is
// then added to it, so every caption is placed under the one before it.
void addPageHeader(ReportLayout &layout, double width)
{
    const frame::FrameFamily family = frame::FrameFamily::Portrait;
    Band &header = layout.pageHeader;
    double y = frame::addEntityBlock(header, family, 0) + 1;
    y += frame::addTitle(header, family, QStringLiteral("A N E X O   18"), width, y);
    header.items.push_back(
        label(QStringLiteral("RELACAO DE AUXILIOS, SUBVENCOES E CONTRIBUICOES CONCEDIDAS"),
              QRectF(0, y, width, 5), font(frame::FonteDraft, 10, true)));
    y += 5.5;
    header.items.push_back(frame::consolidationCaption(family, width, y, QStringLiteral("PPTIP1")));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, y));
    y += 6;
    // The captions sit between two rules: the first row 0.8 below the upper rule, the second 4.3
    // lower, and the closing rule another 4.3 down.
    header.items.push_back(rule(0, y, width));
    const FontSpec caption = roman(TextSize, true);
    header.items.push_back(
        label(QStringLiteral("Nome"), QRectF(0, y + 0.8, 60, LineHeight), caption));
    header.items.push_back(
        label(QStringLiteral("Endereco"), QRectF(EnderX, y + 0.8, 60, LineHeight), caption));
    y += 4.3;
    header.items.push_back(
        label(QStringLiteral("Cep/Cidade"), QRectF(0, y, 60, LineHeight), caption));
    header.items.push_back(
        label(QStringLiteral("Data"), QRectF(DataX, y, 25, LineHeight), caption));
    header.items.push_back(
        label(QStringLiteral("VALOR R$"), valorBox(width, y), caption, Alignment::Right));
    y += 4.3;
    header.items.push_back(rule(0, y, width));
    // One more unit below the lower rule, so the band's height includes it.
    header.height = y + 1;
}

// The title label's text is empty here and is set for each group through its item name
// TituloGrupo18. The group's sum gets g.name as its last argument, unlike the summary's grand
// total, which gets none.
Group grupo(double width)
{
    Group g;
    g.name = QStringLiteral("GrupoCategoria");
    g.breakField = QStringLiteral("GRUPO");
    g.header.height = 7;
    g.header.items.push_back(label(QString(), QRectF(0, 1.5, width, 4), roman(9, true),
                                   Alignment::Center, TituloGrupo18));
    g.footer.height = 6;
    // The rule spans only the amount column, above the group's sum.
    g.footer.items.push_back(rule(width - ValorWidth, 0.5, ValorWidth));
    g.footer.items.push_back(
        label(QStringLiteral("TOTAL"), QRectF(DataX, 1.2, 25, LineHeight), roman(TextSize, true)));
    g.footer.items.push_back(sum(QStringLiteral("VAPAG"), valorBox(width, 1.2),
                                 roman(TextSize, true), frame::FormatoValor, g.name));
    return g;
}

// Each payment takes two lines, at 0.3 and 4.1, in a band 8.2 tall. NOME stops 1 short of EnderX.
// CEPCI starts 1 after the postal code and ends 1 before DataX: from 21, 118 wide, to 139.
void setDetail(Band &detail, double width)
{
    const FontSpec data = roman(TextSize);
    detail.height = 8.2;
    detail.items.push_back(
        field(QStringLiteral("NOME"), QRectF(0, 0.3, EnderX - 1, LineHeight), data));
    detail.items.push_back(
        field(QStringLiteral("ENDER"), QRectF(EnderX, 0.3, width - EnderX, LineHeight), data));
    detail.items.push_back(
        field(QStringLiteral("CEP"), QRectF(0, 4.1, CepWidth, LineHeight), data));
    detail.items.push_back(field(QStringLiteral("CEPCI"),
                                 QRectF(CepWidth + 1, 4.1, DataX - CepWidth - 2, LineHeight),
                                 data));
    detail.items.push_back(
        field(QStringLiteral("DTPAG"), QRectF(DataX, 4.1, 25, LineHeight), data));
    detail.items.push_back(
        amount(QStringLiteral("VAPAG"), valorBox(width, 4.1), data, frame::FormatoValor));
}

// The capital heading and the three declaration lines are always laid out under the names
// TituloCapital18 and Declaracao18[i], so that a run can empty them.
void setSummary(Band &summary, double width)
{
    const FontSpec bold = roman(TextSize, true);
    double y = 1;
    summary.items.push_back(label(TituloCapital, QRectF(0, y, width, 4), roman(9, true),
                                  Alignment::Center, TituloCapital18));
    y += 5;
    const QString declaracao[3]
        = {QStringLiteral("Declaramos que no corrente exercicio, nao foram"),
           QStringLiteral("concedidos auxilios, subvencoes ou contrib. de"),
           QStringLiteral("capital por esta entidade")};
    // The lines sit 3.8 apart. After the loop y is 1 + 5 + 11.4 = 17.4, and the rule comes 1.5
    // lower, at 18.9.
    for (int i = 0; i < 3; ++i) {
        summary.items.push_back(label(declaracao[i], QRectF(0, y, width, LineHeight),
                                      roman(TextSize), Alignment::Center, Declaracao18[i]));
        y += 3.8;
    }
    y += 1.5;
    summary.items.push_back(rule(0, y, width));
    summary.items.push_back(
        label(QStringLiteral("TOTAL"), QRectF(DataX, y + 0.8, 25, LineHeight), bold));
    summary.items.push_back(
        sum(QStringLiteral("VAPAG"), valorBox(width, y + 0.8), bold, frame::FormatoValor));
    y += 5.5;
    // The closing starts 7.5 below the rule: 5.5 for the total line plus 2.
    frame::addClosing(summary, frame::FrameFamily::Portrait, width, y + 2);
}

} // namespace

ReportLayout relatorioAnexo18()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio18");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    layout.pipeline = PipelineAnexo18;
    // Every band takes this width, so it is read from the page setup before any band is built. The
    // pipeline name must match the dataset that fillAnexo18 fills, "Query1".
    const double width = layout.page.printableWidth();
    addPageHeader(layout, width);
    layout.groups.push_back(grupo(width));
    setDetail(layout.detail, width);
    setSummary(layout.summary, width);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#include "niveislayout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::balance {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// Title 95 plus three columns of 36 makes 203 mm across the portrait page.
constexpr double TitleWidth = 95;
constexpr double AmountWidth = 36;
constexpr double TextSize = 8;
constexpr double LineHeight = 4;

QRectF amountBox(int column, double top = 0.2)
{
    // Column 0 starts at 95.5, column 1 at 131.5 and column 2 at 167.5, each 34.5 wide.
    return QRectF(TitleWidth + column * AmountWidth + 0.5, top, AmountWidth - 1.5, 3.5);
}

// One sub-report per side, "Sub" plus the side, with one detail line per row and no groups.
ReportLayout lista(const QString &lado, const QString &pipeline)
{
    ReportLayout sub;
    sub.name = QStringLiteral("Sub") + lado;
    sub.pipeline = pipeline;
    sub.detail.height = LineHeight;
    sub.detail.items.push_back(
        field(QStringLiteral("nome"), QRectF(0.5, 0.2, TitleWidth - 1, 3.5), roman(TextSize)));
    // valor3 and valor4 are drawn in the same box. Because zeros are blank, only a non-zero one
    // shows.
    const int columns[] = {0, 1, 2, 2}; // valor3 and valor4 share the third column
    for (int v = 0; v < 4; ++v) {
        ReportItem value = amount(QStringLiteral("valor%1").arg(v + 1), amountBox(columns[v]),
                                  roman(TextSize), frame::FormatoValor);
        value.blankWhenZero = true;
        sub.detail.items.push_back(value);
    }
    // The dotted rule spans the first two columns, from 95 to 167, at y 3.8, just under the amount
    // boxes (0.2 to 3.7). Its name lets a hook show it according to pontilhadoSubgrupo.
    ReportItem subgrupo = rule(TitleWidth, 3.8, 2 * AmountWidth, 0.2, LineStyle::Dotted);
    subgrupo.name = pontilhadoSubgrupoItem(lado);
    sub.detail.items.push_back(subgrupo);
    // This rule starts at 95 + 72 = 167 and covers the third column only.
    ReportItem classe
        = rule(TitleWidth + 2 * AmountWidth, 3.8, AmountWidth, 0.2, LineStyle::Dotted);
    classe.name = pontilhadoClasseItem(lado);
    sub.detail.items.push_back(classe);
    return sub;
}

} // namespace

QString listaDoLado(const QString &lado)
{
    return QStringLiteral("Lista") + lado;
}

QString pontilhadoSubgrupoItem(const QString &lado)
{
    return QStringLiteral("PontilhadoSubgrupo") + lado;
}

QString pontilhadoClasseItem(const QString &lado)
{
    return QStringLiteral("PontilhadoClasse") + lado;
}

ReportLayout relatorioNiveis(const NiveisLayoutSpec &design)
{
    ReportLayout layout;
    layout.name = design.nome;
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    // The main report runs on the sections pipeline. Each of its rows drives the SECAO group and
    // the detail band that holds the lists.
    layout.pipeline = PipelineSecoes;
    const double width = layout.page.printableWidth();
    const FontSpec bold = roman(TextSize, true);

    Band &header = layout.pageHeader;
    double y = frame::addEntityBlock(header, frame::FrameFamily::Portrait, 0) + 1;
    y += frame::addTitle(header, frame::FrameFamily::Portrait, design.anexo, width, y);
    header.items.push_back(label(design.subtitulo, QRectF(0, y, width, 5),
                                 FontSpec{frame::FonteDraft, 10, true, false, false},
                                 Alignment::Left, QStringLiteral("ppSubtitulo")));
    y += 5.5;
    // The caption is named "PPTIP1" and its text is replaced by a fixed heading.
    ReportItem caption = frame::consolidationCaption(frame::FrameFamily::Portrait, width, y,
                                                     QStringLiteral("PPTIP1"));
    caption.text = QStringLiteral("RESUMO GERAL DA RECEITA");
    header.items.push_back(caption);
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Short, width, y));
    y += 6;
    header.items.push_back(rule(0, y, width));
    header.items.push_back(
        field(QStringLiteral("LADO"), QRectF(0, y + 0.7, width, 4), bold, Alignment::Center));
    y += 5;
    header.items.push_back(rule(0, y, width));
    header.items.push_back(
        label(QStringLiteral("T I T U L O S"), QRectF(0.5, y + 0.7, TitleWidth - 1, 3.5), bold));
    // "R$" is right-aligned over each of the three amount columns.
    for (int c = 0; c < 3; ++c)
        header.items.push_back(
            label(QStringLiteral("R$"), amountBox(c, y + 0.7), bold, Alignment::Right));
    y += 4.7;
    header.items.push_back(rule(0, y, width));
    header.height = y + 0.5;

    // One section per side, each on new pages.
    Group secao;
    secao.name = QStringLiteral("Secao");
    secao.breakField = QStringLiteral("SECAO");
    // Each change of SECAO starts a new page. The footer prints LEGENDA and the section's TOTAL in
    // the third column.
    secao.newPage = true;
    secao.footer.height = 6;
    secao.footer.items.push_back(rule(0, 0.5, width));
    secao.footer.items.push_back(
        field(QStringLiteral("LEGENDA"), QRectF(0.5, 1.2, TitleWidth - 1, 3.5), bold));
    secao.footer.items.push_back(
        amount(QStringLiteral("TOTAL"), amountBox(2, 1.2), bold, frame::FormatoValor));
    secao.footer.items.push_back(rule(0, 5.2, width));
    layout.groups.push_back(secao);

    layout.subReports.push_back(lista(QStringLiteral("Ativo"), PipelineNiveisAtivo));
    layout.subReports.push_back(lista(QStringLiteral("Passivo"), PipelineNiveisPassivo));
    layout.detail.height = LineHeight;
    // Both lists occupy the same box. Each is named by listaDoLado ("ListaAtivo", "ListaPassivo")
    // so that print-time code can tell them apart, and each refers to the sub-report that lista
    // names "Sub" plus the side.
    for (const QString &lado : {QStringLiteral("Ativo"), QStringLiteral("Passivo")}) {
        ReportItem list = subReport(QStringLiteral("Sub") + lado, QRectF(0, 0, width, LineHeight));
        list.name = listaDoLado(lado);
        layout.detail.items.push_back(list);
    }

    // The closing block goes in the summary with a 3 mm value, and the page footer is set as in
    // the landscape layout.
    frame::addClosing(layout.summary, frame::FrameFamily::Portrait, width, 3);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo02alayout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::budget {

using namespace report;
using namespace items;
using frame::roman;

namespace {

constexpr double HeaderHeight = 45.2;
constexpr double LineHeight = 3.2;

// Detail columns at y 0.2; the header reuses their x and width through at(), so captions and
// values stay aligned.
const QRectF Codigo(0, 0.2, 20, LineHeight);
const QRectF Especificacao(21, 0.2, 66, LineHeight);
const QRectF Desdobramento(95, 0.2, 34, LineHeight);
const QRectF Fonte(131, 0.2, 34, LineHeight);
const QRectF Categoria(167, 0.2, 36, LineHeight);

// Keeps a column's x, width and height and moves only its top, for placing captions on the header
// rows.
QRectF at(const QRectF &column, double top)
{
    return QRectF(column.left(), top, column.width(), column.height());
}

ReportItem valor(const QString &fieldName, const QRectF &column)
{
    // Each row carries its amount in one column and 0 in the other four, so blanking zeros leaves
    // only its level's amount visible.
    ReportItem item = amount(fieldName, column, roman(8), frame::FormatoValor);
    item.blankWhenZero = true;
    return item;
}

void addPageHeader(ReportLayout &layout, double width)
{
    Band &header = layout.pageHeader;
    // Starts 1 below the value addEntityBlock returns; the caption and page number go on the row
    // after the title.
    double y = frame::addEntityBlock(header, frame::FrameFamily::Portrait, 0) + 1;
    y += frame::addTitle(header, frame::FrameFamily::Portrait, TituloAnexo02A, width, y);
    header.items.push_back(frame::consolidationCaption(frame::FrameFamily::Portrait, width, y,
                                                       QStringLiteral("PPTIP1")));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Short, width, y));
    y += 6;
    header.items.push_back(rule(0, y, width));
    const FontSpec caption = roman(7, true);
    // Two caption rows: only "CATEGORIA" uses the first, so "CATEGORIA ECONOMICA" stacks while the
    // other captions align with its lower line.
    const double first = y + 1;
    const double second = first + 3.5;
    header.items.push_back(label(QStringLiteral("CODIGO"), at(Codigo, second), caption));
    header.items.push_back(
        label(QStringLiteral("ESPECIFICACAO"), at(Especificacao, second), caption));
    header.items.push_back(label(QStringLiteral("DESDOBRAMENTO"), at(Desdobramento, second),
                                 caption, Alignment::Right));
    header.items.push_back(
        label(QStringLiteral("FONTE"), at(Fonte, second), caption, Alignment::Right));
    header.items.push_back(
        label(QStringLiteral("CATEGORIA"), at(Categoria, first), caption, Alignment::Right));
    header.items.push_back(
        label(QStringLiteral("ECONOMICA"), at(Categoria, second), caption, Alignment::Right));
    // The closing rule of the header sits 0.5 above the band's bottom.
    header.items.push_back(rule(0, HeaderHeight - 0.5, width));
    header.height = HeaderHeight;
}

} // namespace

ReportLayout relatorioAnexo02A()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio1");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    layout.pipeline = PipelineAnexo02A;
    const double width = layout.page.printableWidth();
    addPageHeader(layout, width);

    Band &detail = layout.detail;
    detail.height = 3.6;
    detail.items.push_back(field(QStringLiteral("CODRE"), Codigo, roman(7)));
    detail.items.push_back(memo(QStringLiteral("NOMRE"), Especificacao, roman(7)));
    detail.items.push_back(valor(QStringLiteral("V5"), Desdobramento));
    // V2, V3 and V4 share the Fonte box; with zeros blank, at most one of them prints on a row.
    for (const char *level : {"V2", "V3", "V4"})
        detail.items.push_back(valor(QString::fromLatin1(level), Fonte));
    detail.items.push_back(valor(QStringLiteral("V1"), Categoria));

    Band &summary = layout.summary;
    summary.items.push_back(rule(0, 0.5, width, 0.2, LineStyle::Dotted));
    summary.items.push_back(
        label(QStringLiteral("T O T A L"), at(Fonte, 1.2), roman(8), Alignment::Right));
    // No group given, so this is the sum of V1 over the whole report, named ppTotal.
    summary.items.push_back(sum(QStringLiteral("V1"), at(Categoria, 1.2), roman(8),
                                frame::FormatoValor, {}, QStringLiteral("ppTotal")));
    summary.items.push_back(rule(0, 5, width, 0.2, LineStyle::Dotted));
    // The closing block starts at 7, below the second dotted rule at 5.
    frame::addClosing(summary, frame::FrameFamily::Portrait, width, 7);

    frame::setFooter(layout.pageFooter, width, true);
    // Restyles the band's first item as dotted after frame::setFooter has filled it.
    layout.pageFooter.items.front().lineStyle = LineStyle::Dotted;
    return layout;
}

} // namespace tessela::budget

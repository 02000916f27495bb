// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo01layout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::budget {

using namespace report;
using items::label;
using items::subReport;
using items::verticalRule;

namespace {

// Height of the page header band; its closing rule is drawn 0.4 above this, at 47.2, so everything
// stacked in addPageHeader must end above that.
constexpr double HeaderHeight = 47.6;
// Assigned after frame::setFooter has filled the band, so this is the height the footer ends with.
constexpr double FooterHeight = 18.5;
constexpr double DataSize = 7;     // points: lines, headings and totals of both sides
constexpr double HeadingSize = 9;  // points: "R E C E I T A", "D E S P E S A"
constexpr double AmountWidth = 30; // mm: the EXECUCAO column at the right of each side
constexpr double AmountGap = 3;    // mm between the EXECUCAO column and the rule at its right
// Height of every text and amount box on both sides and of the caption row in the page header.
constexpr double LineHeight = 3.5;

// All text of this layout is set in the frame's roman face; only the size and the bold flag vary.
FontSpec roman(double size, bool bold = false)
{
    return items::font(frame::FonteRoman, size, bold);
}

// The EXECUCAO amount of a line (DataText) or its sum over a category or the side (Sum).
ReportItem amount(ItemKind kind, QRectF geometry, bool bold, const QString &group = {})
{
    // Both branches read the same column, so a line, its category subtotal and the side's total
    // all add up EXECUCAO.
    const QString fieldName = QStringLiteral("EXECUCAO");
    // Only the Sum branch uses group; an empty group gives a sum over the whole side rather than
    // over one category.
    if (kind == ItemKind::Sum)
        return items::sum(fieldName, geometry, roman(DataSize, bold), frame::FormatoValor, group);
    return items::amount(fieldName, geometry, roman(DataSize, bold), frame::FormatoValor);
}

// One side of the statement, `width` wide: grouped on CATEGORIA, NOME2 and EXECUCAO per row,
// "SUB TOTAL" per category and "TOTAL" at the end. Its own page header stays empty.
ReportLayout side(const QString &name, const QString &pipeline, const QString &nomeItem,
                  double width)
{
    ReportLayout sub;
    sub.name = name;
    sub.pipeline = pipeline;
    // Amount column x within the side: for a side 140 wide, 140 − 30 − 3 = 107, so the amount box
    // runs from 107 to 137 and leaves 3 before the side's right edge.
    const double amountX = width - AmountWidth - AmountGap;
    // Text boxes start at x 1 and end at amountX − 1; in the 140 example they are 105 wide and
    // stop one unit short of the amount at 107.
    const double textWidth = amountX - 2;

    Group group;
    // Prefixed with the side's name so the two sides' groups have distinct names; the footer sum
    // finds its group by this name.
    group.name = name + QStringLiteral("CATEGORIA");
    group.breakField = QStringLiteral("CATEGORIA");
    group.reprintHeader = false; // a continued category starts its page without its heading
    group.header.height = 4.5;
    group.header.items.push_back(items::field(
        QStringLiteral("NOME1"), QRectF(1, 0.8, textWidth, LineHeight), roman(DataSize, true)));
    group.footer.height = 5.5;
    // Dotted rule inset 1 from each edge of the side (from 1 to width − 1), drawn above the "SUB
    // TOTAL" text at 1.3.
    group.footer.items.push_back(items::rule(1, 0.6, width - 2, 0.2, LineStyle::Dotted));
    group.footer.items.push_back(label(
        QStringLiteral("SUB TOTAL"), QRectF(1, 1.3, textWidth, LineHeight), roman(DataSize, true)));
    // Bound to group.name, so this sum covers only the current CATEGORIA and starts again at the
    // next one.
    group.footer.items.push_back(
        amount(ItemKind::Sum, QRectF(amountX, 1.3, AmountWidth, LineHeight), true, group.name));
    sub.groups.push_back(group);

    sub.detail.height = 3.6;
    // Indented to x 3, two more than the heading, and 2 narrower, so it ends where the heading
    // ends; nomeItem names it for the print-time hooks.
    sub.detail.items.push_back(items::field(QStringLiteral("NOME2"),
                                            QRectF(3, 0, textWidth - 2, LineHeight),
                                            roman(DataSize), Alignment::Left, nomeItem));
    sub.detail.items.push_back(
        amount(ItemKind::DataText, QRectF(amountX, 0, AmountWidth, LineHeight), false));

    sub.summary.height = 6;
    // Full-width rule across the side above the grand total.
    sub.summary.items.push_back(items::rule(0, 1, width));
    sub.summary.items.push_back(label(
        QStringLiteral("TOTAL"), QRectF(1, 1.8, textWidth, LineHeight), roman(DataSize, true)));
    // No group passed, so this sum runs over every row of the side.
    sub.summary.items.push_back(
        amount(ItemKind::Sum, QRectF(amountX, 1.8, AmountWidth, LineHeight), true));
    return sub;
}

void addPageHeader(ReportLayout &layout, double width)
{
    const frame::FrameFamily family = frame::FrameFamily::Landscape;
    Band &header = layout.pageHeader;
    // Rows stack downward from the value addEntityBlock returns plus 1; the consolidation caption
    // and the page number share that row.
    double y = frame::addEntityBlock(header, family, 0) + 1;
    header.items.push_back(frame::consolidationCaption(family, width, y));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::PageOfCount, width, y));
    y += 6;
    // addTitle's return is added to y, so the headings start right below whatever height the title
    // took.
    y += frame::addTitle(header, family, TituloAnexo01, width, y);

    // Must equal the half used for the sub-reports in relatorioAnexo01, or the headings and
    // captions would not sit over their sides.
    const double half = width / 2;
    const FontSpec heading = roman(HeadingSize, true);
    header.items.push_back(label(QStringLiteral("R E C E I T A"), QRectF(0, y + 0.5, half, 4),
                                 heading, Alignment::Center));
    header.items.push_back(label(QStringLiteral("D E S P E S A"), QRectF(half, y + 0.5, half, 4),
                                 heading, Alignment::Center));
    // The 4-high headings start at y + 0.5 and end at y + 4.5, so the caption row begins just
    // below them.
    const double captions = y + 4.8;
    const FontSpec caption = roman(DataSize, true);
    // Runs once for each side's left edge, 0 and half, so both sides get the same captions at the
    // same offsets.
    for (double left : {0.0, half}) {
        header.items.push_back(label(QStringLiteral("T I T U L O S"),
                                     QRectF(left + 1, captions, 60, LineHeight), caption));
        header.items.push_back(
            label(QStringLiteral("EXECUÇÃO"),
                  QRectF(left + half - AmountWidth - AmountGap, captions, AmountWidth, LineHeight),
                  caption, Alignment::Right));
    }
    const double bottom = HeaderHeight - 0.4;
    // Runs from the headings' top row down to the bottom rule, height bottom − y, splitting the
    // two sides inside the header.
    header.items.push_back(verticalRule(half, y, bottom - y, false));
    header.items.push_back(items::rule(0, bottom, width));
    header.height = HeaderHeight;
}

} // namespace

ReportLayout relatorioAnexo01()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    layout.page = frame::pageSetup(frame::FrameFamily::Landscape);
    // Both sides and the header are sized from this one printable width.
    const double width = layout.page.printableWidth();
    const double half = width / 2;
    addPageHeader(layout, width);

    // Each side receives half the width, so its amount and text columns are laid out relative to
    // its own half.
    layout.subReports.push_back(side(SubReportAtivo, PipelineAtivo, NomeAtivo, half));
    layout.subReports.push_back(side(SubReportPassivo, PipelinePassivo, NomePassivo, half));
    layout.detail.height = 4;
    // The 4-high detail band holds both sub-reports next to each other: revenue from 0,
    // expenditure from half.
    layout.detail.items.push_back(subReport(SubReportAtivo, QRectF(0, 0, half, 4)));
    layout.detail.items.push_back(subReport(SubReportPassivo, QRectF(half, 0, half, 4)));
    // The same x as the header's dividing rule, so the split continues from the header into the
    // detail.
    layout.detail.items.push_back(verticalRule(half, 0, 4, true));

    layout.summary.items.push_back(items::rule(0, 0.5, width));
    // The closing block starts at 3, below the full-width rule drawn at 0.5.
    frame::addClosing(layout.summary, frame::FrameFamily::Landscape, width, 3);

    frame::setFooter(layout.pageFooter, width, false);
    layout.pageFooter.height = FooterHeight;
    return layout;
}

} // namespace tessela::budget

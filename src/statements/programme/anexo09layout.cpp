// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo09layout.h"

#include "items.h"
#include "programmecolumns.h"
#include "reportframe.h"

namespace tessela::programme {

using namespace report;
using namespace columns;
using frame::roman;

namespace {

// Passed to pageSetup as the left margin, which narrows the printable width used by every column.
constexpr double LeftMargin = 11.35;
constexpr double HeaderHeight = 53.4;
// The órgão code takes 0.5–6.5 mm and the unit code 7–15 mm, so names start at 16 mm.
constexpr double NameLeft = 16; // mm: names start after the codes

// Totals go only in amount column 2, the rightmost one (x = width − 30 + 0.5). Columns 0 and 1 of
// the shared grid stay empty in this report.
QRectF totalBox(double width, double top)
{
    return amountBox(width, 2, top);
}

void addPageHeader(Band &header, double width)
{
    const frame::FrameFamily family = frame::FrameFamily::Portrait;
    double y = frame::addEntityBlock(header, family, 0) + 1;
    y += frame::addTitle(header, family, QStringLiteral("A N E X O   9"), width, y);
    header.items.push_back(
        items::label(QStringLiteral("DEMONSTRATIVO DA DESPESA POR ORGAO E UNIDADE"),
                     QRectF(0, y, width, 4.5), items::font(frame::FonteDraft, 10)));
    // The subtitle box is 4.5 mm tall; adding 5 leaves a 0.5 mm gap before the caption row.
    y += 5;
    header.items.push_back(frame::consolidationCaption(family, width, y, QStringLiteral("PPTIP1")));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, y));
    y += 6;
    // The heading row lies between this rule and a second one LineHeight + 1.5 = 5 mm lower. The
    // label sits 0.8 mm below the first rule.
    header.items.push_back(items::rule(0, y, width));
    header.items.push_back(items::label(
        QStringLiteral("ORGAOS"), QRectF(0.5, y + 0.8, 60, LineHeight), roman(TextSize, true)));
    header.items.push_back(items::rule(0, y + LineHeight + 1.5, width));
    header.height = HeaderHeight;
}

} // namespace

ReportLayout relatorioAnexo09()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio9");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait, LeftMargin);
    layout.pipeline = PipelineAnexo9;
    const double width = layout.page.printableWidth();
    addPageHeader(layout.pageHeader, width);
    const FontSpec bold = roman(TextSize, true);
    const QString total = QStringLiteral("Total");

    Group org;
    org.name = QStringLiteral("grporg");
    org.breakField = QStringLiteral("org");
    // Unlike the Anexo 08 groups, the órgão header is printed again on each page its group
    // continues on.
    org.reprintHeader = true;
    org.header.items.push_back(
        items::field(QStringLiteral("org"), QRectF(0.5, 1, 6, LineHeight), bold));
    org.header.items.push_back(
        items::field(QStringLiteral("NOrg"), textBox(width, NameLeft, 1), bold));
    // Sums Total over the current órgão instance, so the header can show the total above its rows.
    org.header.items.push_back(
        items::sum(total, totalBox(width, 1), bold, frame::FormatoValor, org.name));
    // The short rule goes at 1 + 3.5 + 0.2 = 4.7 mm, inside the 5.5 mm band.
    addShortRule(org.header, width, 1 + LineHeight + 0.2);
    org.header.height = LineHeight + 2;
    layout.groups.push_back(org);

    Group unid;
    unid.name = QStringLiteral("grpunid");
    unid.breakField = QStringLiteral("unid");
    // Asks the report to keep a unit's header and rows on one page when they fit.
    unid.keepTogether = true;
    unid.reprintHeader = true;
    unid.header.items.push_back(
        items::field(QStringLiteral("org"), QRectF(0.5, 0.5, 6, LineHeight), bold));
    unid.header.items.push_back(
        items::field(QStringLiteral("unid"), QRectF(7, 0.5, 8, LineHeight), bold));
    unid.header.items.push_back(
        items::field(QStringLiteral("NUnid"), textBox(width, NameLeft, 0.5), bold));
    unid.header.items.push_back(
        items::sum(total, totalBox(width, 0.5), bold, frame::FormatoValor, unid.name));
    addShortRule(unid.header, width, 0.5 + LineHeight + 0.2);
    // The band is 5 mm tall, and its rule sits at 4.2 mm.
    unid.header.height = LineHeight + 1.5;
    // A 1.5 mm footer band holding one full-width rule closes each unit.
    unid.footer.items.push_back(items::rule(0, 0.5, width));
    unid.footer.height = 1.5;
    layout.groups.push_back(unid);

    Band &detail = layout.detail;
    // The function code starts at 7 mm, the same column as the unit code, so functions line up
    // under their unit.
    detail.items.push_back(
        items::field(QStringLiteral("funcao"), QRectF(7, 0.3, 8, LineHeight), roman(TextSize)));
    detail.items.push_back(
        items::field(QStringLiteral("NFuncao"), textBox(width, NameLeft, 0.3), roman(TextSize)));
    detail.items.push_back(
        items::amount(total, totalBox(width, 0.3), roman(TextSize), frame::FormatoValor));
    detail.height = LineHeight + 0.6;

    Band &summary = layout.summary;
    summary.items.push_back(items::rule(0, 0.5, width));
    summary.items.push_back(
        items::label(QStringLiteral("T O T A L   G E R A L"), textBox(width, NameLeft, 1.3), bold));
    // With no group name, this sums Total over the whole report.
    summary.items.push_back(items::sum(total, totalBox(width, 1.3), bold, frame::FormatoValor));
    summary.items.push_back(items::rule(0, LineHeight + 2, width));
    frame::addClosing(summary, frame::FrameFamily::Portrait, width, LineHeight + 5);
    return layout;
}

} // namespace tessela::programme

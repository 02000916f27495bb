// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancoorcamentariolayout.h"

#include "items.h"
#include "reportframe.h"
#include "statementdescriptor.h"

namespace tessela::balance {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// Each half of the page: the title column, then forecast, execution and difference.
constexpr double HalfWidth = 142;
// Titles take 70 and each amount 24, so 70 + 3 × 24 = 142, exactly one HalfWidth.
constexpr double TitleWidth = 70;
constexpr double AmountWidth = 24;
// Point size of every caption and amount; the forecast caption under the title uses one more.
constexpr double CaptionSize = 7;
// Line width of the rule between the revenue and expenditure halves.
constexpr double HeavyRule = 0.6;

// Left edge of an amount column within a half: 70, 94 or 118.
double amountX(int column) // 0 forecast, 1 execution, 2 difference
{
    return TitleWidth + column * AmountWidth;
}

// Insets the text 0.5 on the left and 1.0 on the right of its 24-wide column. Column 1 of the left
// half spans 94.5 to 117.
QRectF amountBox(double left, int column, double top, double height = 3.5)
{
    return QRectF(left + amountX(column) + 0.5, top, AmountWidth - 1.5, height);
}

// Field names in column order; the same index c picks both the field and its position.
const char *const Amounts[] = {"PREVISAO", "EXECUCAO", "DIFERENCA"};

// Vertical rules between the columns of both halves (the middle one heavy).
void addColumnRules(Band &band, double width, double top, double height, bool fullHeight)
{
    // The expenditure half sits flush right. With a width of 300 it starts at 158, leaving 16
    // after the revenue half's 142.
    const double right = width - HalfWidth;
    for (double left : {0.0, right})
        for (int c = 0; c < 3; ++c)
            band.items.push_back(verticalRule(left + amountX(c), top, height, fullHeight));
    band.items.push_back(verticalRule(width / 2, top, height, fullHeight, HeavyRule));
}

// One side: grouped on N1, the group's sums beside its title, "SOMA" at the end.
ReportLayout side(const QString &name, const QString &pipeline)
{
    // Each side is its own sub-report bound to its own pipeline.
    ReportLayout sub;
    sub.name = name;
    sub.pipeline = pipeline;

    Group group;
    group.name = name + QStringLiteral("N1");
    // A group breaks whenever N1 changes, so each sub-group's rows must arrive together, as the
    // account order gives.
    group.breakField = QStringLiteral("N1");
    group.header.height = 4;
    group.header.items.push_back(field(
        QStringLiteral("NOME1"), QRectF(0.5, 0.3, TitleWidth - 1, 3.5), roman(CaptionSize, true)));
    // The group's three totals print in its header, on the caption line above the detail lines
    // they add up. They are tied to group.name.
    for (int c = 0; c < 3; ++c)
        group.header.items.push_back(sum(QString::fromLatin1(Amounts[c]), amountBox(0, c, 0.3),
                                         roman(CaptionSize, true), frame::FormatoValor,
                                         group.name));
    sub.groups.push_back(group);

    // Detail titles are indented 3 from the group caption.
    sub.detail.height = 3.6;
    sub.detail.items.push_back(
        field(QStringLiteral("NOME2"), QRectF(3, 0, TitleWidth - 3.5, 3.4), roman(CaptionSize)));
    for (int c = 0; c < 3; ++c)
        sub.detail.items.push_back(amount(QString::fromLatin1(Amounts[c]), amountBox(0, c, 0, 3.4),
                                          roman(CaptionSize), frame::FormatoValor));

    // A dotted rule across the half, then SOMA with the sums over all of the side's lines.
    sub.summary.height = 5.5;
    sub.summary.items.push_back(rule(0, 0.6, HalfWidth, 0.2, LineStyle::Dotted));
    sub.summary.items.push_back(label(QStringLiteral("SOMA"), QRectF(0.5, 1.4, TitleWidth - 1, 3.5),
                                      roman(CaptionSize, true)));
    for (int c = 0; c < 3; ++c)
        sub.summary.items.push_back(sum(QString::fromLatin1(Amounts[c]), amountBox(0, c, 1.4),
                                        roman(CaptionSize, true), frame::FormatoValor));
    return sub;
}

void addPageHeader(ReportLayout &layout, double width)
{
    Band &header = layout.pageHeader;
    const double right = width - HalfWidth;
    // Blocks stack downward, with y carrying each block's bottom so the next one starts below it.
    double y = frame::addEntityBlock(header, frame::FrameFamily::Landscape, 0) + 1;
    header.items.push_back(frame::consolidationCaption(frame::FrameFamily::Landscape, width, y));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::PageOfCount, width, y));
    y += 6;
    y += frame::addTitle(header, frame::FrameFamily::Landscape, TituloPadrao, width, y);
    // Renames the item called "ppTitulo" when one exists; otherwise nothing changes.
    if (ReportItem *title = layout.findItem(QStringLiteral("ppTitulo")))
        title->name = QStringLiteral("Tit2");
    header.items.push_back(label(options::previsaoCaption(false), QRectF(0, y + 0.5, width, 4),
                                 roman(CaptionSize + 1), Alignment::Center, PrevisaoOrcamentario));
    y += 5;
    header.items.push_back(rule(0, y, width));
    // Top of the sides area, where the heavy middle rule starts.
    const double sidesTop = y;

    const FontSpec caption = roman(CaptionSize, true);
    header.items.push_back(label(QStringLiteral("R E C E I T A"), QRectF(0, y + 1, HalfWidth, 3.5),
                                 caption, Alignment::Center));
    header.items.push_back(label(QStringLiteral("D E S P E S A"),
                                 QRectF(right, y + 1, HalfWidth, 3.5), caption, Alignment::Center));
    // Rule under the R E C E I T A / D E S P E S A row. The column rules start here, so they do
    // not cross that row.
    const double sideRule = y + 5.5;
    header.items.push_back(rule(0, sideRule, width));
    const double captions = sideRule + 1;
    const QString revenue[]
        = {QStringLiteral("PREVISÃO"), QStringLiteral("EXECUÇÃO"), QStringLiteral("DIFERENÇA")};
    const QString expenditure[]
        = {QStringLiteral("FIXAÇÃO"), QStringLiteral("EXECUÇÃO"), QStringLiteral("DIFERENÇA")};
    // Both halves get the same captions, except that the first amount column reads PREVISÃO on the
    // revenue side and FIXAÇÃO on the expenditure side.
    for (double left : {0.0, right}) {
        header.items.push_back(label(QStringLiteral("T I T U L O S"),
                                     QRectF(left, captions, TitleWidth, 3.5), caption,
                                     Alignment::Center));
        for (int c = 0; c < 3; ++c)
            header.items.push_back(label(left == 0 ? revenue[c] : expenditure[c],
                                         QRectF(left + amountX(c), captions, AmountWidth, 3.5),
                                         caption, Alignment::Center));
    }
    // A second caption line, only under the revenue forecast column, 3.5 below the first.
    header.items.push_back(label(QStringLiteral("INICIAL"),
                                 QRectF(amountX(0), captions + 3.5, AmountWidth, 3.5), caption,
                                 Alignment::Center, QStringLiteral("TIT_PREV")));
    // Leaves room for both 3.5-high caption lines plus 0.5.
    const double bottom = captions + 7.5;
    header.items.push_back(rule(0, bottom, width));
    addColumnRules(header, width, sideRule, bottom - sideRule, false);
    // The heavy rule covers the side-title row; the column rules continue it from sideRule, so the
    // middle line runs unbroken from sidesTop to bottom.
    header.items.push_back(
        verticalRule(width / 2, sidesTop, sideRule - sidesTop, false, HeavyRule));
    header.height = bottom + 0.5;
}

// DEFICIT and TOTAL under the revenue, SUPERAVIT and TOTAL under the expenditure.
void addBalancing(Band &summary, double width)
{
    const double right = width - HalfWidth;
    const FontSpec bold = roman(CaptionSize, true);
    struct Row
    {
        QString left, right;
        const char *leftNames[3];
        const char *rightNames[3];
    };
    // Two rows whose amount cells are named labels starting as "0,00"; the names tell the twelve
    // cells apart.
    const Row rows[] = {
        {QStringLiteral("DEFICIT"),
         QStringLiteral("SUPERAVIT"),
         {"PDEFICIT", "EDEFICIT", "DDEFICIT"},
         {"PSUPERAVIT", "ESUPERAVIT", "DSUPERAVIT"}},
        {QStringLiteral("TOTAL"),
         QStringLiteral("TOTAL"),
         {"RPTOTAL", "RETOTAL", "RDTOTAL"},
         {"DPTOTAL", "DETOTAL", "DDTOTAL"}},
    };
    double y = 0.5;
    summary.items.push_back(rule(0, y, width));
    // Each row is 5 high and ends with a full-width rule.
    for (const Row &row : rows) {
        summary.items.push_back(label(row.left, QRectF(0.5, y + 0.8, TitleWidth - 1, 3.5), bold));
        summary.items.push_back(
            label(row.right, QRectF(right + 0.5, y + 0.8, TitleWidth - 1, 3.5), bold));
        for (int c = 0; c < 3; ++c) {
            summary.items.push_back(label(QStringLiteral("0,00"), amountBox(0, c, y + 0.8), bold,
                                          Alignment::Right, QString::fromLatin1(row.leftNames[c])));
            summary.items.push_back(label(QStringLiteral("0,00"), amountBox(right, c, y + 0.8),
                                          bold, Alignment::Right,
                                          QString::fromLatin1(row.rightNames[c])));
        }
        y += 5;
        summary.items.push_back(rule(0, y, width));
    }
    // After both rows y is 10.5, so the rules run from 0.5 with a height of 10.
    addColumnRules(summary, width, 0.5, y - 0.5, false);
    frame::addClosing(summary, frame::FrameFamily::Landscape, width, y + 3);
}

} // namespace

// The main detail holds the two sides as sub-reports side by side, and its column rules are full
// height, unlike those in the header and summary.
ReportLayout relatorioBalancoOrcamentario()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    layout.page = frame::pageSetup(frame::FrameFamily::Landscape);
    const double width = layout.page.printableWidth();
    addPageHeader(layout, width);

    // These names must match the ones given to the subReport items below.
    layout.subReports.push_back(side(QStringLiteral("SubAtivo"), PipelineAtivo));
    layout.subReports.push_back(side(QStringLiteral("SubPassivo"), PipelinePassivo));
    layout.detail.height = 4;
    layout.detail.items.push_back(
        subReport(QStringLiteral("SubAtivo"), QRectF(0, 0, HalfWidth, 4)));
    layout.detail.items.push_back(
        subReport(QStringLiteral("SubPassivo"), QRectF(width - HalfWidth, 0, HalfWidth, 4)));
    addColumnRules(layout.detail, width, 0, 4, true);

    addBalancing(layout.summary, width);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo08layout.h"

#include "items.h"
#include "programmecolumns.h"
#include "reportframe.h"

namespace tessela::programme {

using namespace report;
using namespace columns;
using frame::roman;

namespace {

// The page header is given this fixed height at the end of addPageHeader, whatever y it reaches,
// so everything placed there must end within 54.8 mm.
constexpr double HeaderHeight = 54.8;
constexpr double CodeStep = 7; // mm between the function, sub-function and programme codes

// The printed columns: the ordinary part, the linked part, the whole commitment.
const AmountFields Colunas{QStringLiteral("TOTAL"), QStringLiteral("VINCULADO"),
                           QStringLiteral("ORDINARIO")};

// The codes of a row, from function down to `depth` (0 function … 2 programme).
void addCodes(Band &band, int depth, double top, bool bold)
{
    // Indexed by depth: depth 0 prints only FUNCAO, depth 2 prints all three codes.
    const QString fields[]
        = {QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA")};
    // Each code box is 9 mm wide and starts CodeStep further right: with depth 2, FUNCAO starts at
    // 0.5 mm, SUBFUNCAO at 7.5 mm and PROGRAMA at 14.5 mm.
    for (int i = 0; i <= depth; ++i)
        band.items.push_back(items::field(fields[i], QRectF(0.5 + i * CodeStep, top, 9, LineHeight),
                                          roman(TextSize, bold)));
}

// Builds a group that breaks on `field` and is named "grp" + field. addSums is given that name, so
// the header's sums total each instance of the group ahead of its rows.
Group heading(double width, const QString &field, const QString &name, int depth)
{
    Group group;
    group.name = QStringLiteral("grp") + field;
    group.breakField = field;
    const double y = 0.8;
    addCodes(group.header, depth, y, true);
    group.header.items.push_back(
        items::field(name, textBox(width, CodeWidth + 1, y), roman(TextSize, true)));
    // The height is the top offset plus the sums with their rule plus a margin: 0.8 + (3.5 + 0.6)
    // + 0.4 = 5.3 mm.
    group.header.height
        = y + addSums(group.header, width, y, Colunas, group.name, true, true) + 0.4;
    return group;
}

void addPageHeader(Band &header, double width)
{
    const frame::FrameFamily family = frame::FrameFamily::Portrait;
    // addEntityBlock returns where the block ends; a 1 mm gap follows it.
    double y = frame::addEntityBlock(header, family, 0) + 1;
    const QString lines[] = {
        QStringLiteral("A N E X O   8"), QStringLiteral("DEMONSTRATIVO DA DESPESA POR FUNCOES,"),
        QStringLiteral("SUBFUNÇÕES E PROGRAMAS CONFORME"), QStringLiteral("VINCULO COM RECURSOS")};
    y += frame::addTitle(header, family, lines[0], width, y);
    // The three lines after the title are 4.5 mm each, in the 10 pt draft font.
    for (int i = 1; i < 4; ++i) {
        header.items.push_back(
            items::label(lines[i], QRectF(0, y, width, 4.5), items::font(frame::FonteDraft, 10)));
        y += 4.5;
    }
    y += 0.5;
    // The consolidation caption and the page number share the same row at y.
    header.items.push_back(frame::consolidationCaption(family, width, y, QStringLiteral("PPTIP1")));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, y));
    y += 6;
    // Captions pair with Colunas by index, so the heading "ORDINARIO" sits over the field TOTAL
    // and "T O T A L" over ORDINARIO.
    addCaptions(
        header, width, y,
        {QStringLiteral("ORDINARIO"), QStringLiteral("VINCULADO"), QStringLiteral("T O T A L")});
    header.height = HeaderHeight;
}

} // namespace

ReportLayout relatorioAnexo08()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio8");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    layout.pipeline = PipelineAnexo8;
    const double width = layout.page.printableWidth();
    addPageHeader(layout.pageHeader, width);

    // The function group is pushed before the sub-function group. Depths 0 and 1 decide how many
    // codes each header prints.
    layout.groups.push_back(heading(width, QStringLiteral("FUNCAO"), QStringLiteral("NFUNCAO"), 0));
    layout.groups.push_back(
        heading(width, QStringLiteral("SUBFUNCAO"), QStringLiteral("NSUBFUNCAO"), 1));

    Band &detail = layout.detail;
    addCodes(detail, 2, 0.5, false);
    detail.items.push_back(items::memo(QStringLiteral("NPROGRAMA"),
                                       textBox(width, CodeWidth + 1, 0.5), roman(TextSize)));
    // Only the linked column (index 1) is left blank when its value is zero.
    addAmounts(detail, width, 0.5, Colunas, {false, true, false});
    // The detail band is 3.5 + 1 = 4.5 mm tall.
    detail.height = LineHeight + 1;

    frame::setFooter(layout.pageFooter, width, false);
    Band &summary = layout.summary;
    summary.items.push_back(items::rule(0, 0.5, width));
    summary.items.push_back(items::label(
        QStringLiteral("TOTAL"), textBox(width, CodeWidth + 1, 1.3), roman(TextSize, true)));
    // An empty group name sums over the whole report. No short rule is drawn here, because a
    // full-width rule follows.
    addSums(summary, width, 1.3, Colunas, {}, true, false);
    // The closing rule sits at 3.5 + 2 = 5.5 mm, and the date and signatures start 3 mm below it,
    // at 8.5 mm.
    summary.items.push_back(items::rule(0, LineHeight + 2, width));
    frame::addClosing(summary, frame::FrameFamily::Portrait, width, LineHeight + 5);
    return layout;
}

} // namespace tessela::programme

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo07layout.h"

#include "items.h"
#include "programmecolumns.h"
#include "reportframe.h"

namespace tessela::programme {

using namespace report;
using namespace columns;
using frame::roman;

namespace {

// The header height is fixed rather than taken from the running y. The entity block, the four
// title lines, the caption row and the column headings must fit within 54.
constexpr double HeaderHeight = 54;

const AmountFields Totais{QStringLiteral("TotalProjeto"), QStringLiteral("TotalAtividade"),
                          QStringLiteral("TotalProjAtiv")};

// This works like the Anexo 06 heading, except the name always wraps and keeping together is
// chosen per group.
Group heading(double width, const QString &field, const QString &name, bool keepTogether)
{
    Group group;
    group.name = QStringLiteral("grp") + field;
    group.breakField = field;
    group.keepTogether = keepTogether;
    group.reprintHeader = true;
    const double y = 0.8;
    group.header.items.push_back(
        items::field(field, QRectF(0.5, y, CodeWidth - 1, LineHeight), roman(TextSize, true)));
    group.header.items.push_back(
        items::memo(name, textBox(width, CodeWidth + 1, y), roman(TextSize, true)));
    group.header.height = y + addSums(group.header, width, y, Totais, group.name, true, true) + 0.4;
    return group;
}

void addPageHeader(Band &header, double width)
{
    const frame::FrameFamily family = frame::FrameFamily::Portrait;
    double y = frame::addEntityBlock(header, family, 0) + 1;
    // The first line goes through addTitle. The other three are plain 10 pt draft labels, each 4.5
    // high.
    const QString lines[] = {QStringLiteral("A N E X O   7"),
                             QStringLiteral("PROGRAMA   DE   TRABALHO    DO     GOVERNO"),
                             QStringLiteral("DEMONSTRATIVO DE FUNCOES, SUBFUNÇÕES E"),
                             QStringLiteral("PROGRAMAS, POR PROJETOS E ATIVIDADES")};
    y += frame::addTitle(header, family, lines[0], width, y);
    for (int i = 1; i < 4; ++i) {
        header.items.push_back(
            items::label(lines[i], QRectF(0, y, width, 4.5), items::font(frame::FonteDraft, 10)));
        y += 4.5;
    }
    y += 0.5;
    header.items.push_back(frame::consolidationCaption(family, width, y, QStringLiteral("PPTIP1")));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, y));
    y += 6;
    // The height of the captions is not added to y, because HeaderHeight already fixes the band.
    addCaptions(
        header, width, y,
        {QStringLiteral("PROJETOS"), QStringLiteral("ATIVIDADES"), QStringLiteral("T O T A L")});
    header.height = HeaderHeight;
}

} // namespace

// Only function, sub-function and programme break the report, following the cfpro order set in
// fillAnexo07.
ReportLayout relatorioAnexo07()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio7");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    layout.pipeline = PipelineAnexo7;
    const double width = layout.page.printableWidth();
    addPageHeader(layout.pageHeader, width);

    layout.groups.push_back(
        heading(width, QStringLiteral("funcao"), QStringLiteral("NFuncao"), false));
    layout.groups.push_back(
        heading(width, QStringLiteral("subfuncao"), QStringLiteral("NSubfuncao"), false));
    layout.groups.push_back(
        heading(width, QStringLiteral("programa"), QStringLiteral("NPrograma"), true));
    layout.detail.height = 0; // the project/activity lines are not printed

    frame::setFooter(layout.pageFooter, width, false);
    Band &summary = layout.summary;
    // The rule is at 0.5 and the caption and sums are at 1.3, 0.8 below it. The second rule is at
    // LineHeight + 2 and the closing block at LineHeight + 5.
    summary.items.push_back(items::rule(0, 0.5, width));
    summary.items.push_back(items::label(
        QStringLiteral("TOTAL"), textBox(width, CodeWidth + 1, 1.3), roman(TextSize, true)));
    // The empty group name gives the grand sums of the whole report.
    addSums(summary, width, 1.3, Totais, {}, true, false);
    summary.items.push_back(items::rule(0, LineHeight + 2, width));
    frame::addClosing(summary, frame::FrameFamily::Portrait, width, LineHeight + 5);
    return layout;
}

} // namespace tessela::programme

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo06layout.h"

#include "items.h"
#include "programmecolumns.h"
#include "reportframe.h"

namespace tessela::programme {

using namespace report;
using namespace columns;
using frame::roman;

namespace {

// The three amount columns are projects, activities and TotalProjAtiv. TotalSemClassificacao has
// no column of its own.
const AmountFields Totais{QStringLiteral("TotalProjeto"), QStringLiteral("TotalAtividade"),
                          QStringLiteral("TotalProjAtiv")};
// The captions pair with Totais by position, one heading over each amount column.
const QStringList Captions{QStringLiteral("PROJETOS"), QStringLiteral("ATIVIDADES"),
                           QStringLiteral("T O T A L")};

// "Orgao:" or "Unidade Orcamentaria:" (bold 11 pt) with the code and the name.
double addAdministrativeLine(Band &band, double width, double top, const QString &caption,
                             const QString &code, const QString &name)
{
    // The caption gets a 52-wide box. The code sits from 53 to 63 and the name runs from 64 to the
    // right edge. The code and name are field names that are printed from the dataset. The fixed
    // 5.5 returned is what the caller advances y by.
    const FontSpec heading = items::font(frame::FonteRoman, 11, true);
    band.items.push_back(items::label(caption, QRectF(0, top, 52, 5), heading));
    band.items.push_back(
        items::field(code, QRectF(53, top + 0.8, 10, LineHeight), roman(TextSize, true)));
    band.items.push_back(
        items::field(name, QRectF(64, top + 0.8, width - 64, LineHeight), roman(TextSize, true)));
    return 5.5;
}

// The unit's header, the page heading of the report.
Band unitHeading(double width)
{
    Band band;
    const frame::FrameFamily family = frame::FrameFamily::Portrait;
    // Each element is stacked below the previous one by adding the height it returns to y,
    // starting 1 below the entity block.
    double y = frame::addEntityBlock(band, family, 0) + 1;
    y += frame::addTitle(band, family, TituloAnexo06, width, y);
    // The consolidation caption and the page number share the same y. The following 6 is the space
    // they take.
    band.items.push_back(frame::consolidationCaption(family, width, y, QStringLiteral("PPTIP1")));
    band.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, y));
    y += 6;
    y += addAdministrativeLine(band, width, y, QStringLiteral("Orgao:"), QStringLiteral("org"),
                               QStringLiteral("NOrg"));
    y += addAdministrativeLine(band, width, y, QStringLiteral("Unidade Orcamentaria:"),
                               QStringLiteral("unid"), QStringLiteral("NUnid"));
    // The captions start 0.5 lower than y and take 0.5 extra below them. The band then ends 0.5
    // further down.
    y += addCaptions(band, width, y + 0.5, Captions) + 0.5;
    band.height = y + 0.5;
    return band;
}

// A function, sub-function or programme heading: code, name and the group's totals.
Group heading(double width, const QString &field, const QString &name, bool wrapName)
{
    Group group;
    // The group's name is "grp" plus the field, for example "grpfuncao". The same name is passed
    // to addSums, so the header's sums are tied to this group.
    group.name = QStringLiteral("grp") + field;
    group.breakField = field;
    group.keepTogether = true;
    group.reprintHeader = true;
    const double y = 0.8;
    group.header.items.push_back(
        items::field(field, QRectF(0.5, y, CodeWidth - 1, LineHeight), roman(TextSize, true)));
    // Only the programme heading passes true. Its name becomes a memo that can wrap, while the
    // function and sub-function names stay on a single-line field.
    if (wrapName)
        group.header.items.push_back(
            items::memo(name, textBox(width, CodeWidth + 1, y), roman(TextSize, true)));
    else
        group.header.items.push_back(
            items::field(name, textBox(width, CodeWidth + 1, y), roman(TextSize, true)));
    // The height is the 0.8 top offset, plus what addSums reports for the amounts, plus 0.4 of
    // padding.
    group.header.height = y + addSums(group.header, width, y, Totais, group.name, true, true) + 0.4;
    return group;
}

// "TOTAL" or "TOTAL GERAL" between two rules with the sums of a unit or of the report.
double addTotalRow(Band &band, double width, double top, const QString &caption,
                   const QString &group)
{
    // The first rule sits at top, the caption and sums at top + 0.8, and the second rule at top +
    // LineHeight + 1.5.
    band.items.push_back(items::rule(0, top, width));
    band.items.push_back(
        items::label(caption, textBox(width, CodeWidth + 1, top + 0.8), roman(TextSize, true)));
    addSums(band, width, top + 0.8, Totais, group, true, false);
    band.items.push_back(items::rule(0, top + LineHeight + 1.5, width));
    // The height returned leaves out top, so callers add it. The unit footer passes top 0.5 and
    // adds 1.5, which leaves 1.5 below the second rule.
    return LineHeight + 2;
}

} // namespace

ReportLayout relatorioAnexo06()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio6");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    // The pipeline names the dataset the report reads, QueryAnexo6, which fillAnexo06 orders for
    // the breaks below.
    layout.pipeline = PipelineAnexo6;
    const double width = layout.page.printableWidth();

    // The órgão only spaces its units apart; each unit starts its own page.
    Group org;
    org.name = QStringLiteral("grporg");
    org.breakField = QStringLiteral("org");
    org.header.height = 1;
    org.footer.height = 1;
    // Groups are pushed from the outermost to the innermost. Their break fields follow the index
    // set in fillAnexo06.
    layout.groups.push_back(org);

    Group unid;
    unid.name = QStringLiteral("grpunid");
    unid.breakField = QStringLiteral("unid");
    // Every unit starts a new page. Because the page heading lives in this header, reprintHeader
    // is what repeats it when a unit runs onto further pages.
    unid.newPage = true;
    unid.reprintHeader = true;
    unid.header = unitHeading(width);
    unid.footer.height
        = addTotalRow(unid.footer, width, 0.5, QStringLiteral("TOTAL"), unid.name) + 1.5;
    layout.groups.push_back(unid);

    layout.groups.push_back(
        heading(width, QStringLiteral("funcao"), QStringLiteral("NFuncao"), false));
    layout.groups.push_back(
        heading(width, QStringLiteral("subfuncao"), QStringLiteral("NSubfuncao"), false));
    // Only the programme name may wrap, since it is the longest heading name in this report.
    layout.groups.push_back(
        heading(width, QStringLiteral("programa"), QStringLiteral("NPrograma"), true));

    Band &detail = layout.detail;
    detail.items.push_back(items::field(QStringLiteral("cfpro"),
                                        QRectF(0.5, 0.5, CodeWidth - 1, LineHeight),
                                        roman(TextSize), Alignment::Right));
    detail.items.push_back(items::memo(QStringLiteral("NProjAtiv"),
                                       textBox(width, CodeWidth + 1, 0.5), roman(TextSize)));
    // The flags pair with the three Totais columns by position, and only the total column gets
    // false.
    addAmounts(detail, width, 0.5, Totais, {true, true, false});
    addShortRule(detail, width, LineHeight + 0.8);
    // The detail height leaves room for the short rule drawn at LineHeight + 0.8.
    detail.height = LineHeight + 1.4;

    frame::setFooter(layout.pageFooter, width, false);
    // An empty group name makes these the sums of the whole report, not of a group.
    const double total = addTotalRow(layout.summary, width, 0.5, QStringLiteral("TOTAL GERAL"), {});
    // The date and signatures are placed 3 below the bottom of the grand total row.
    frame::addClosing(layout.summary, frame::FrameFamily::Portrait, width, total + 3);
    return layout;
}

} // namespace tessela::programme

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo11layout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::budget {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// The extra left margin is passed to the page setup; the other margins come from the frame family.
constexpr double LeftMargin = 11.35;
constexpr double HeaderHeight = 59;
constexpr double TextSize = 8;
constexpr double CodeWidth = 24;
constexpr double AmountWidth = 28.5; // "REMANEJAMENTO" in bold fits
constexpr double LineHeight = 3.5;

const char *const Amounts[] = {"orcada", "especial", "remanejamento", "total", "Empenhada", "dif"};

// Packs the six amount columns against the right edge of the printable width. Each slot is 28.5 mm
// wide, and 1 mm is kept as a gap. For a width of 250, index 0 starts at 250 − 6 × 28.5 = 79 and
// index 5 starts at 221.5, both 27.5 mm wide.
QRectF column(double width, int index, double top)
{
    return QRectF(width - (6 - index) * AmountWidth, top, AmountWidth - 1, LineHeight);
}

// The six sums of a group (or of the whole report when group is empty) on one line.
void addSums(Band &band, double width, double top, const QString &group)
{
    // Column c holds Amounts[c]. Passing the group's name scopes the sum to that group, and an
    // empty name sums the whole report.
    for (int c = 0; c < 6; ++c)
        band.items.push_back(sum(QString::fromLatin1(Amounts[c]), column(width, c, top),
                                 roman(TextSize), frame::FormatoValor, group));
}

void addPageHeader(ReportLayout &layout, double width)
{
    Band &header = layout.pageHeader;
    // Everything after the entity block is placed 1 mm below the height the block returns.
    double y = frame::addEntityBlock(header, frame::FrameFamily::LetterLandscape, 0) + 1;
    const FontSpec title = font(frame::FonteDraft, 10, true);
    header.items.push_back(label(QStringLiteral("A N E X O   11"), QRectF(0, y, width, 5), title,
                                 Alignment::Left, QStringLiteral("ppTitulo")));
    y += 5.5;
    header.items.push_back(
        label(QStringLiteral("COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"),
              QRectF(0, y, width, 5), title));
    y += 5.5;
    header.items.push_back(frame::consolidationCaption(frame::FrameFamily::Portrait, width, y,
                                                       QStringLiteral("PPTIP1")));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, y));

    // The headings are placed from the bottom of the fixed 59 mm header: a rule at 47, the upper
    // heading row at 48.5, the lower row and COD/ESPECIFICACAO at 52.5, and the closing rule at
    // 57.
    const double top = HeaderHeight - 12;
    const FontSpec caption = roman(TextSize, true);
    header.items.push_back(rule(0, top, width));
    const double first = top + 1.5;
    const double second = top + 5.5;
    header.items.push_back(
        label(QStringLiteral("COD"), QRectF(0, second, CodeWidth, LineHeight), caption));
    header.items.push_back(
        label(QStringLiteral("ESPECIFICACAO"), QRectF(CodeWidth, second, 60, LineHeight), caption));
    // Only the first two columns have two-line headings. nullptr entries skip the upper row, and
    // the lower row is always drawn.
    const char *const upper[] = {"CREDITO ORC", "CREDITO ESP", nullptr, nullptr, nullptr, nullptr};
    const char *const lower[]
        = {"E SUPLEMENT", "E EXTRA ", "REMANEJAMENTO", "TOTAL", "REALIZADA", "DIFERENCAS"};
    for (int c = 0; c < 6; ++c) {
        if (upper[c])
            header.items.push_back(label(QString::fromLatin1(upper[c]), column(width, c, first),
                                         caption, Alignment::Right));
        header.items.push_back(label(QString::fromLatin1(lower[c]), column(width, c, second),
                                     caption, Alignment::Right));
    }
    header.items.push_back(rule(0, top + 10, width));
    header.height = HeaderHeight;
}

// Outer group on org. Its header is not repeated on a continued page, and its footer holds the
// órgão's six sums between rules at 0.5 and 5.5 mm.
Group orgao(double width)
{
    Group g;
    g.name = QStringLiteral("GrupoOrgao");
    g.breakField = QStringLiteral("org");
    g.reprintHeader = false;
    g.header.height = 5;
    const FontSpec bold = roman(TextSize, true);
    g.header.items.push_back(
        field(QStringLiteral("org"), QRectF(0, 1, CodeWidth, LineHeight), bold));
    g.header.items.push_back(
        field(QStringLiteral("noorg"), QRectF(CodeWidth, 1, width - CodeWidth, LineHeight), bold));
    g.footer.height = 6.5;
    g.footer.items.push_back(rule(0, 0.5, width));
    g.footer.items.push_back(label(QStringLiteral("T O T A L  D O  ORGAO"),
                                   QRectF(CodeWidth, 1.3, 60, LineHeight), bold));
    addSums(g.footer, width, 1.3, g.name);
    g.footer.items.push_back(rule(0, 5.5, width));
    return g;
}

// Inner group on catec. It has no header and its footer takes 8 mm. Because the detail is hidden,
// this footer is the only printed line per element: the code and name at 0.3 mm, and the element's
// sums below them at 4 mm.
Group elemento(double width)
{
    Group g;
    g.name = QStringLiteral("GrupoCatec");
    g.breakField = QStringLiteral("catec");
    g.footer.height = 8;
    const FontSpec data = roman(TextSize);
    g.footer.items.push_back(
        field(QStringLiteral("catec"), QRectF(0, 0.3, CodeWidth, LineHeight), data));
    g.footer.items.push_back(field(QStringLiteral("nocat"),
                                   QRectF(CodeWidth, 0.3, width - CodeWidth, LineHeight), data));
    addSums(g.footer, width, 4, g.name);
    return g;
}

// The grand sums share the line of "O R C A M E N T A R I O" at 5 mm. The closing block starts at
// 12 mm, below the rule at 9.5 mm.
void setSummary(Band &summary, double width)
{
    const FontSpec bold = roman(TextSize, true);
    summary.items.push_back(rule(0, 0.5, width));
    summary.items.push_back(
        label(QStringLiteral("T O T A L "), QRectF(CodeWidth, 1.3, 60, LineHeight), bold));
    summary.items.push_back(label(QStringLiteral("O R C A M E N T A R I O"),
                                  QRectF(CodeWidth, 5, 60, LineHeight), bold));
    addSums(summary, width, 5, {});
    summary.items.push_back(rule(0, 9.5, width));
    frame::addClosing(summary, frame::FrameFamily::LetterLandscape, width, 12);
}

} // namespace

ReportLayout relatorioAnexo11()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio11");
    layout.page = frame::pageSetup(frame::FrameFamily::LetterLandscape, LeftMargin);
    layout.pipeline = PipelineAnexo11;
    const double width = layout.page.printableWidth();
    addPageHeader(layout, width);
    // Groups are added outermost first, matching the org;catec;ficha index that fillAnexo11 sets.
    layout.groups.push_back(orgao(width));
    layout.groups.push_back(elemento(width));
    // The detail band keeps no height, so hidden budget lines take no space on the page.
    layout.detail.height = 0;
    layout.detail.visible = false; // the individual budget lines do not print
    setSummary(layout.summary, width);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::budget

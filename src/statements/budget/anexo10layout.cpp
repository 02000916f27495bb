// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo10layout.h"

#include "items.h"
#include "reportframe.h"
#include "statementdescriptor.h"

namespace tessela::budget {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// The left margin passed to pageSetup in relatorioAnexo10.
constexpr double LeftMargin = 11.35;
constexpr double HeaderHeight = 58.7;
constexpr double AmountSize = 8; // points
constexpr double TitleSize = 7;  // points: N1 and NOME1
constexpr double CodeWidth = 23; // mm: N1, 13 characters
constexpr double AmountWidth = 27.5;
constexpr double LineHeight = 3.5;

// The four amount columns, ending at the right margin: 0 ORCADA, 1 ARRECADADA, 2 PARA MAIS,
// 3 PARA MENOS.
QRectF column(double width, int index, double top)
{
    // Columns are counted back from the right edge: index 0 starts at width − 4 × 27.5 = width −
    // 110 mm and index 3 at width − 27.5. Each box is 1 mm narrower than its slot, so the last
    // ends 1 mm inside the edge.
    return QRectF(width - (4 - index) * AmountWidth, top, AmountWidth - 1, LineHeight);
}

void addPageHeader(ReportLayout &layout, double width)
{
    const frame::FrameFamily family = frame::FrameFamily::Portrait;
    Band &header = layout.pageHeader;
    double y = frame::addEntityBlock(header, family, 0) + 1;
    y += frame::addTitle(header, family, QStringLiteral("A N E X O   10"), width, y);
    header.items.push_back(label(QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA"),
                                 QRectF(0, y, width, 5), font(frame::FonteDraft, 10, true)));
    y += 5.5;
    header.items.push_back(label(options::previsaoCaption(false), QRectF(0, y, width, 4),
                                 font(frame::FonteDraft, 10), Alignment::Left, Previsao10));
    y += 4.5;
    header.items.push_back(frame::consolidationCaption(family, width, y, QStringLiteral("PPTIP1")));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, y));

    // The column headings start 13 mm above the fixed header height, whatever the frame blocks
    // used. The title, caption and page number must therefore end above this point.
    const double top = HeaderHeight - 13;
    const FontSpec caption = roman(AmountSize, true);
    header.items.push_back(rule(0, top, width));
    const double middle = top + 4.5;
    header.items.push_back(
        label(QStringLiteral("T I T U L O S"), QRectF(0, middle, 60, LineHeight), caption));
    header.items.push_back(
        label(QStringLiteral("O R C A D A"), column(width, 0, middle), caption, Alignment::Right));
    header.items.push_back(
        label(QStringLiteral("ARRECADADA"), column(width, 1, middle), caption, Alignment::Right));
    // The DIFERENCAS caption spans the last two columns, with a rule under it inset 2 mm at each
    // side. PARA MAIS and PARA MENOS sit 1 mm below that rule.
    const double differences = width - 2 * AmountWidth;
    header.items.push_back(label(QStringLiteral("D I F E R E N C A S"),
                                 QRectF(differences, top + 1.5, 2 * AmountWidth, LineHeight),
                                 caption, Alignment::Center));
    header.items.push_back(rule(differences + 2, top + 5.3, 2 * AmountWidth - 4));
    header.items.push_back(
        label(QStringLiteral("PARA MAIS"), column(width, 2, top + 6.3), caption, Alignment::Right));
    header.items.push_back(label(QStringLiteral("PARA MENOS"), column(width, 3, top + 6.3), caption,
                                 Alignment::Right));
    header.items.push_back(rule(0, top + 10.5, width));
    header.height = HeaderHeight;
}

void setDetail(Band &detail, double width)
{
    detail.height = 3.8;
    detail.items.push_back(
        field(QStringLiteral("N1"), QRectF(0, 0.2, CodeWidth, LineHeight), roman(TitleSize)));
    // NOME1 is a memo filling the space between the code and the first amount column, minus 1 mm:
    // width − 110 − 23 − 1 mm.
    detail.items.push_back(
        memo(QStringLiteral("NOME1"),
             QRectF(CodeWidth, 0.2, width - 4 * AmountWidth - CodeWidth - 1, LineHeight),
             roman(TitleSize)));
    const char *const fields[] = {"ORCADA_ATUAL", "ATUAL", "DIF_MAIS", "DIF_MENOS"};
    // The fields follow the column order: ORCADA_ATUAL in 0, ATUAL in 1, DIF_MAIS in 2 and
    // DIF_MENOS in 3.
    for (int c = 0; c < 4; ++c) {
        ReportItem value = amount(QString::fromLatin1(fields[c]), column(width, c, 0.2),
                                  roman(AmountSize), frame::FormatoValor);
        // A zero amount prints blank rather than as a formatted zero.
        value.blankWhenZero = true;
        detail.items.push_back(value);
    }
}

void setSummary(Band &summary, double width)
{
    const FontSpec bold = roman(AmountSize, true);
    summary.items.push_back(rule(0, 0.5, width));
    summary.items.push_back(label(QStringLiteral("T O T A L  G E R A L"),
                                  QRectF(CodeWidth, 1.3, 60, LineHeight), bold));
    summary.items.push_back(sum(QStringLiteral("SALDO_ORCADA_ATUAL"), column(width, 0, 1.3), bold,
                                frame::FormatoValor));
    summary.items.push_back(
        sum(QStringLiteral("SALDO_ATUAL"), column(width, 1, 1.3), bold, frame::FormatoValor));
    // SALDO is summed into both difference columns, and each of the two items carries its own
    // name, so at print time one can be told from the other.
    summary.items.push_back(sum(QStringLiteral("SALDO"), column(width, 2, 1.3), bold,
                                frame::FormatoValor, {}, DiferencaMais10));
    summary.items.push_back(sum(QStringLiteral("SALDO"), column(width, 3, 1.3), bold,
                                frame::FormatoValor, {}, DiferencaMenos10));
    summary.items.push_back(rule(0, 5.5, width));
    // The closing block starts at 8 mm, below the rule at 5.5 mm.
    frame::addClosing(summary, frame::FrameFamily::Portrait, width, 8);
}

} // namespace

ReportLayout relatorioAnexo10()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio10");
    // Unlike the Anexo 02 reports, this one passes its own left margin to the portrait page setup.
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait, LeftMargin);
    layout.pipeline = PipelineAnexo10;
    const double width = layout.page.printableWidth();
    addPageHeader(layout, width);
    // The header, detail, summary and footer are independent bands; each is built against the same
    // printable width.
    setDetail(layout.detail, width);
    setSummary(layout.summary, width);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::budget

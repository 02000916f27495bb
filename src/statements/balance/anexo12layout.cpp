// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo12layout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::balance {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// Describes the printed layout of the budget-balance annex: a revenue report with an embedded
// expenditure subreport. Both share one column grid from amountBox, one caption block and one
// summary block. The revenue list and its sum leave a zero difference blank, while the expenditure
// list does not. Detail fields and summary item names must match those used by fillAnexo12Receita,
// fillAnexo12Despesa and traceAnexo12Caption.
constexpr double LeftMargin = 11.35;
constexpr double TitleWidth = 90;
constexpr double AmountWidth = 36;
constexpr double TextSize = 8;

// Column c starts at 90 + 36·c + 0.5 and is 34.5 wide, so column 2 spans 162.5 to 197.
QRectF amountBox(int column, double top)
{
    return QRectF(TitleWidth + column * AmountWidth + 0.5, top, AmountWidth - 1.5, 3.5);
}

// "TITULOS" and the three column captions between two rules; returns the height.
double addColumnCaptions(Band &band, double width, double top, const QString &forecast,
                         const QString &side)
{
    const FontSpec bold = roman(TextSize, true);
    band.items.push_back(label(side, QRectF(0, top, width, 4), bold, Alignment::Center));
    band.items.push_back(rule(0, top + 4.5, width));
    const QString captions[] = {forecast, QStringLiteral("EXECUCAO"), QStringLiteral("DIFERENCAS")};
    band.items.push_back(
        label(QStringLiteral("TITULOS"), QRectF(0.5, top + 5.2, TitleWidth - 1, 3.5), bold));
    for (int c = 0; c < 3; ++c)
        band.items.push_back(label(captions[c], amountBox(c, top + 5.2), bold, Alignment::Right));
    band.items.push_back(rule(0, top + 9.2, width));
    // The second rule sits at top + 9.2 and the block claims 0.5 more below it.
    return 9.7;
}

// The list: title and three amounts per line.
void setDetail(Band &detail, const char *const fields[4], bool blankDifference)
{
    detail.height = 3.8;
    detail.items.push_back(field(QString::fromLatin1(fields[0]),
                                 QRectF(0.5, 0.2, TitleWidth - 1, 3.5), roman(TextSize)));
    for (int c = 0; c < 3; ++c) {
        ReportItem amountItem = items::amount(QString::fromLatin1(fields[c + 1]), amountBox(c, 0.2),
                                              roman(TextSize), frame::FormatoValor);
        // Only the difference column (c == 2) can be blanked, and only when the caller asks for
        // it.
        amountItem.blankWhenZero = blankDifference && c == 2;
        detail.items.push_back(amountItem);
    }
}

// "Soma", the balancing row and "T O T A L"; returns the height.
double addSummaryRows(Band &band, double width, const char *const fields[4],
                      const QString &balancing, const char *const balancingNames[3],
                      const char *const totalNames[3], bool blankDifference)
{
    const FontSpec bold = roman(TextSize, true);
    // Rows sit 4 apart: Soma at 0.5, the closing row at 4.5, the total at 8.5 and the final rule
    // at 13. The height returned is 13.5.
    double y = 0.5;
    band.items.push_back(rule(0, y, width));
    band.items.push_back(
        label(QStringLiteral("Soma"), QRectF(0.5, y + 0.7, TitleWidth - 1, 3.5), bold));
    for (int c = 0; c < 3; ++c) {
        ReportItem total = sum(QString::fromLatin1(fields[c + 1]), amountBox(c, y + 0.7), bold,
                               frame::FormatoValor);
        total.blankWhenZero = blankDifference && c == 2;
        band.items.push_back(total);
    }
    y += 4;
    for (const auto &[caption, names] : {std::pair{balancing, balancingNames},
                                         std::pair{QStringLiteral("T O T A L"), totalNames}}) {
        band.items.push_back(label(caption, QRectF(0.5, y + 0.7, TitleWidth - 1, 3.5), bold));
        for (int c = 0; c < 3; ++c)
            band.items.push_back(label(QStringLiteral("0,00"), amountBox(c, y + 0.7), bold,
                                       Alignment::Right, QString::fromLatin1(names[c])));
        y += 4;
    }
    band.items.push_back(rule(0, y + 0.5, width));
    return y + 1;
}

ReportLayout despesa(double width)
{
    static const char *const fields[4] = {"titco", "totalPRev", "TOTalExec", "Dif"};
    static const char *const balancing[3] = {"SUPPREV", "SUPEXEC", "SUPDIF"};
    static const char *const totals[3] = {"TOTDPREV", "TOTDEXEC", "TOTDDIF"};
    ReportLayout sub;
    sub.name = QStringLiteral("SubDespesa");
    sub.pipeline = PipelineDespesa12;
    // The captions start 1 below the band top and 1 is added after them, giving a title height of
    // 11.7.
    sub.title.height = addColumnCaptions(sub.title, width, 1, QStringLiteral("FIXAÇÃO"),
                                         QStringLiteral("D E S P E S A"))
                       + 1;
    setDetail(sub.detail, fields, false);
    sub.summary.height = addSummaryRows(sub.summary, width, fields, QStringLiteral("Superavits"),
                                        balancing, totals, false);
    return sub;
}

} // namespace

ReportLayout relatorioAnexo12()
{
    static const char *const fields[4] = {"titco", "prev", "exec", "dif"};
    static const char *const balancing[3] = {"DEFPREV", "DEFEXEC", "DEFDIF"};
    static const char *const totals[3] = {"TOTPREV", "TOTEXEC", "TOTDIF"};
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio12");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait, LeftMargin);
    layout.pipeline = PipelineReceita12;
    const double width = layout.page.printableWidth();

    Band &header = layout.pageHeader;
    // The header is stacked top-down, with y holding the running height. Each helper's returned
    // height moves y down to the next element.
    double y = frame::addEntityBlock(header, frame::FrameFamily::Portrait, 0) + 1;
    y += frame::addTitle(header, frame::FrameFamily::Portrait, QStringLiteral("A N E X O   12"),
                         width, y);
    header.items.push_back(label(QStringLiteral("BALANÇO ORÇAMENTÁRIO"), QRectF(0, y, width, 5),
                                 FontSpec{frame::FonteDraft, 10, true, false, false},
                                 Alignment::Left, QStringLiteral("ppSubtitulo")));
    y += 5.5;
    ReportItem caption = frame::consolidationCaption(frame::FrameFamily::Portrait, width, y,
                                                     QStringLiteral("PPTIP1"));
    caption.text = QStringLiteral("RESUMO GERAL DA RECEITA");
    header.items.push_back(caption);
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Short, width, y));
    y += 6;
    y += addColumnCaptions(header, width, y, QStringLiteral("PREVISAO"),
                           QStringLiteral("R E C E I T A"));
    header.height = y + 0.5;

    setDetail(layout.detail, fields, true);

    double s = addSummaryRows(layout.summary, width, fields, QStringLiteral("Deficits"), balancing,
                              totals, true);
    layout.subReports.push_back(despesa(width));
    // The expenditure subreport is placed 3 below the revenue summary rows. Its name must equal
    // the "SubDespesa" name set in despesa(), and the closing block follows 5 lower.
    s += 3;
    layout.summary.items.push_back(subReport(QStringLiteral("SubDespesa"), QRectF(0, s, width, 4)));
    s += 5;
    frame::addClosing(layout.summary, frame::FrameFamily::Portrait, width, s);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::balance

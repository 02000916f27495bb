// SPDX-License-Identifier: GPL-3.0-or-later

#include "contaslayout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::balance {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// The width of one side in millimetres: the 82 mm title column plus three 20 mm amount columns
// makes 142, so each half's boxes end inside it.
constexpr double HalfWidth = 142;
constexpr double TitleWidth = 82;
constexpr double AmountWidth = 20;
constexpr double TextSize = 7;
constexpr double LineHeight = 3.6;
// The line width of the heavy rule that splits the page between the two sides, in the header and
// in the main detail band.
constexpr double HeavyRule = 0.6;

// Amount columns from the title: 0 innermost (account lines), 1 inner (N4), 2 outer (N2, N3).
QRectF amountBox(int column, double top = 0.1)
{
    // Column 0 starts at 82.5 and ends at 101; column 2 starts at 122.5 and ends at 141. Each box
    // is 1.5 mm narrower than its column, which leaves a gap between neighbouring amounts.
    return QRectF(TitleWidth + column * AmountWidth + 0.5, top, AmountWidth - 1.5, 3.4);
}

// The heading shows the group's title at the given indent and, beside it, the sum of VALOR1 over
// the group instance named `group`. A heading therefore prints the total of its group's account
// lines on the heading line itself.
Band heading(const QString &field, const QString &group, double indent, bool bold, int column)
{
    Band band;
    band.height = LineHeight;
    band.items.push_back(items::field(field, QRectF(indent, 0.1, TitleWidth - indent - 0.5, 3.4),
                                      roman(TextSize, bold)));
    band.items.push_back(sum(QStringLiteral("VALOR1"), amountBox(column), roman(TextSize, bold),
                             frame::FormatoValor, group));
    return band;
}

// The sub-report's name is "Sub" followed by the side, so "SubAtivo" or "SubPassivo".
// relatorioContas refers to these exact names in its subReport items.
ReportLayout side(const QString &lado, const QString &pipeline, bool secoes)
{
    ReportLayout sub;
    sub.name = QStringLiteral("Sub") + lado;
    sub.pipeline = pipeline;

    // With sections, the GRUPO group is pushed before the N2, N3 and N4 groups, so it comes first
    // in sub.groups.
    if (secoes) {
        Group grupo;
        grupo.name = lado + QStringLiteral("GRUPO");
        grupo.breakField = QStringLiteral("GRUPO");
        grupo.footer.height = 5;
        grupo.footer.items.push_back(label(
            lado == QLatin1String("Ativo") ? QStringLiteral("SUBTOTAL") : QStringLiteral("TOTAL"),
            QRectF(0.5, 0.8, TitleWidth - 1, 3.4), roman(TextSize, true), Alignment::Left,
            legendaSecao(lado)));
        // The "0,00" label is only the initial text. It is named by totalSecao so that a hook can
        // write the running total into the outer amount column.
        grupo.footer.items.push_back(label(QStringLiteral("0,00"), amountBox(2, 0.8),
                                           roman(TextSize, true), Alignment::Right,
                                           totalSecao(lado)));
        sub.groups.push_back(grupo);
    }
    // N2 is bold at indent 0.5 and N3 sits at indent 2, and both put their sums in the outer
    // column 2. N4 sits at indent 3.5 and puts its sum in column 1.
    const struct
    {
        const char *field;
        const char *group;
        double indent;
        bool bold;
        int column;
    } levels[] = {{"NOME2", "N2", 0.5, true, 2},
                  {"NOME3", "N3", 2, false, 2},
                  {"NOME4", "N4", 3.5, false, 1}};
    for (const auto &level : levels) {
        Group group;
        // For example, "Ativo" and "N2" give "AtivoN2". The heading's sum refers to this same name
        // as its group, so the two must stay equal.
        group.name = lado + QString::fromLatin1(level.group);
        group.breakField = QString::fromLatin1(level.group);
        group.header = heading(QString::fromLatin1(level.field), group.name, level.indent,
                               level.bold, level.column);
        sub.groups.push_back(group);
    }
    // The dotted rule under the N4 sum.
    ReportItem underline
        = rule(TitleWidth + AmountWidth + 0.5, 3.5, AmountWidth - 1.5, 0.2, LineStyle::Dotted);
    underline.name = sublinhadoN4(lado);
    // back() is the N4 group only because N4 is the last entry in levels. Reordering levels would
    // move the underline to another heading.
    sub.groups.back().header.items.push_back(underline);

    sub.detail.height = LineHeight;
    // The detail band is named by detalheBand so that a print-time hook can reach it for each
    // side.
    sub.detail.name = detalheBand(lado);
    sub.detail.items.push_back(
        field(QStringLiteral("TITCO"), QRectF(5, 0.1, TitleWidth - 5.5, 3.4), roman(TextSize)));
    sub.detail.items.push_back(
        amount(QStringLiteral("VALOR1"), amountBox(0), roman(TextSize), frame::FormatoValor));

    // Without sections, each side ends with its own summary. It has a dotted rule across the half,
    // "TOTAL", and the sum of VALOR1 over the whole sub-report, since no group is given. That sum
    // uses the parenthesised format.
    if (!secoes) {
        sub.summary.height = 5.5;
        sub.summary.items.push_back(rule(0, 0.6, HalfWidth, 0.2, LineStyle::Dotted));
        sub.summary.items.push_back(label(
            QStringLiteral("TOTAL"), QRectF(0.5, 1.4, TitleWidth - 1, 3.4), roman(TextSize, true)));
        sub.summary.items.push_back(sum(QStringLiteral("VALOR1"), amountBox(2, 1.4),
                                        roman(TextSize, true), frame::FormatoValorParenteses));
    }
    return sub;
}

void addPageHeader(ReportLayout &layout, const ContasLayoutSpec &design, double width)
{
    Band &header = layout.pageHeader;
    // The right half starts at width − 142, so its edge meets the right margin just as the left
    // half starts at 0.
    const double right = width - HalfWidth;
    // y starts 1 mm below the value addEntityBlock returns. The consolidation caption and the page
    // number then share that line.
    double y = frame::addEntityBlock(header, frame::FrameFamily::Landscape, 0) + 1;
    header.items.push_back(frame::consolidationCaption(frame::FrameFamily::Landscape, width, y));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::PageOfCount, width, y));
    y += 6;
    const double titleTop = y;
    // addTitle returns the height it used, so y moves past the title. titleTop remembers where the
    // title began, for the vertical rule below.
    y += frame::addTitle(header, frame::FrameFamily::Landscape, design.titulo, width, y);
    // The title item is renamed "Tit2" because ContasRelatorio::setTitulo and titulo look it up by
    // that name. If no "ppTitulo" item is found, nothing is renamed.
    if (ReportItem *title = layout.findItem(QStringLiteral("ppTitulo")))
        title->name = QStringLiteral("Tit2");

    const FontSpec caption = roman(TextSize, true);
    header.items.push_back(
        label(design.ladoAtivo, QRectF(0, y + 1, HalfWidth, 3.5), caption, Alignment::Center));
    header.items.push_back(label(design.ladoPassivo, QRectF(right, y + 1, HalfWidth, 3.5), caption,
                                 Alignment::Center));
    // The side captions are 3.5 mm high at y + 1. The rule at y + 5.5 therefore leaves 1 mm below
    // them.
    const double sideRule = y + 5.5;
    header.items.push_back(rule(0, sideRule, width));
    const double captions = sideRule + 1;
    // Both halves get the same captions, at left 0 and at left `right`. The titles caption spans
    // 82 mm, and "VALOR" spans all three amount columns, 60 mm.
    for (double left : {0.0, right}) {
        header.items.push_back(label(QStringLiteral("T I T U L O S"),
                                     QRectF(left, captions, TitleWidth, 3.5), caption,
                                     Alignment::Center));
        header.items.push_back(label(QStringLiteral("VALOR"),
                                     QRectF(left + TitleWidth, captions, 3 * AmountWidth, 3.5),
                                     caption, Alignment::Center));
    }
    const double bottom = captions + 4.5;
    header.items.push_back(rule(0, bottom, width));
    // The centre rule starts 9 mm below the title's top and runs down to the last rule; its height
    // is bottom − titleTop − 9.
    header.items.push_back(
        verticalRule(width / 2, titleTop + 9, bottom - titleTop - 9, false, HeavyRule));
    header.height = bottom + 0.5;
}

} // namespace

// These names join a side to its items. "Ativo" gives "DetalheAtivo", "SublinhadoN4Ativo",
// "LegendaSecaoAtivo" and "TotalSecaoAtivo", which must match what side() assigns.
QString detalheBand(const QString &lado)
{
    return QStringLiteral("Detalhe") + lado;
}

QString sublinhadoN4(const QString &lado)
{
    return QStringLiteral("SublinhadoN4") + lado;
}

QString legendaSecao(const QString &lado)
{
    return QStringLiteral("LegendaSecao") + lado;
}

QString totalSecao(const QString &lado)
{
    return QStringLiteral("TotalSecao") + lado;
}

ReportLayout relatorioContas(const ContasLayoutSpec &design)
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    layout.page = frame::pageSetup(frame::FrameFamily::Landscape);
    const double width = layout.page.printableWidth();
    addPageHeader(layout, design, width);

    // Ativo is pushed first, then Passivo. Their pipeline names are the ones ContasRelatorio binds
    // to its two datasets.
    layout.subReports.push_back(side(QStringLiteral("Ativo"), PipelineContasAtivo, design.secoes));
    layout.subReports.push_back(
        side(QStringLiteral("Passivo"), PipelineContasPassivo, design.secoes));
    layout.detail.height = 4;
    layout.detail.items.push_back(
        subReport(QStringLiteral("SubAtivo"), QRectF(0, 0, HalfWidth, 4)));
    layout.detail.items.push_back(
        subReport(QStringLiteral("SubPassivo"), QRectF(width - HalfWidth, 0, HalfWidth, 4)));
    // fullHeight is true, so the centre rule follows the detail band as it stretches with the
    // longer side.
    layout.detail.items.push_back(verticalRule(width / 2, 0, 4, true, HeavyRule));

    frame::addClosing(layout.summary, frame::FrameFamily::Landscape, width, 3);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::balance

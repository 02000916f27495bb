// SPDX-License-Identifier: GPL-3.0-or-later

#include "debtlayout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::debt {

using namespace report;
using items::label;

namespace {

// The page header's height, shared by both layouts. Its closing rule sits 0.5 above the bottom.
constexpr double HeaderHeight = 55;
constexpr double LineHeight = 3.6;
const QColor VerdeClaro(0xCC, 0xFF, 0xCC);

FontSpec roman(bool bold = false, bool italic = false)
{
    return items::font(frame::FonteRoman, 8, bold, italic);
}

// One amount column: its field, where it starts and how wide it is.
struct Column
{
    QString field;
    double x;
    double width;
};

// With sum set, the item totals the field over the given group; otherwise it prints the current
// row's value. Both use the money format.
ReportItem amountOf(const Column &c, double top, bool bold, const QString &group, bool sum)
{
    const QRectF at(c.x, top, c.width, LineHeight);
    if (sum)
        return items::sum(c.field, at, roman(bold), frame::FormatoValor, group);
    return items::amount(c.field, at, roman(bold), frame::FormatoValor);
}

// The entity block, "A N E X O   nn", the title and PPTIP1, the page number; returns where the
// column headings start.
double addHeading(Band &header, frame::FrameFamily family, const QString &anexo,
                  const QString &title, double width, bool withCount)
{
    // The entity block comes first and returns where the lines below it start.
    double y = frame::addEntityBlock(header, family, 0);
    const FontSpec bold = items::font(frame::FonteDraft, 10, true);
    header.items.push_back(label(anexo, QRectF(0, y, width - 40, 5), bold));
    // Anexo 16 prints the page number together with the page count; Anexo 17 prints it plain.
    header.items.push_back(frame::pageNumber(
        withCount ? frame::PageNumberStyle::PageOfCount : frame::PageNumberStyle::Plain, width, y));
    header.items.push_back(label(title, QRectF(0, y + 5, width, 5), bold, Alignment::Left,
                                 QStringLiteral("ppTitulo")));
    header.items.push_back(label(QStringLiteral("CONSOLIDADO"), QRectF(0, y + 10, width, 5), bold,
                                 Alignment::Left, QStringLiteral("PPTIP1")));
    // The three 5-high lines take the 16 units below y. The rule follows them, and the column
    // headings start one unit under the rule.
    y += 16;
    header.items.push_back(items::rule(0, y, width));
    return y + 1;
}

// A heading group over GR3 (light green, TIT3 bold) or GR4 (TIT4 bold italic, a rule under it),
// with the group's sums computed ahead.
Group headingGroup(int level, const QList<Column> &columns, double textX, double textWidth,
                   double width)
{
    // The group breaks on its own name, GR3 or GR4, so prepareForReport must have created that
    // calculated field.
    Group g;
    g.name = QStringLiteral("GR%1").arg(level);
    g.breakField = g.name;
    g.header.height = level == 3 ? 4.6 : 5.0;
    // Only level 3 gets the light green box, drawn 0.2 down inside its 4.6-high band.
    if (level == 3)
        g.header.items.push_back(items::box(QRectF(0, 0.2, width, 4.2), VerdeClaro, false));
    g.header.items.push_back(items::field(QStringLiteral("TIT%1").arg(level),
                                          QRectF(textX, 0.5, textWidth, LineHeight),
                                          roman(true, level == 4)));
    // The header's sums are scoped to this group, so each heading shows the totals of the rows
    // beneath it.
    for (const Column &c : columns)
        g.header.items.push_back(amountOf(c, 0.5, true, g.name, true));
    // The level 4 rule at 4.5 sits inside its band of 5.0.
    if (level == 4)
        g.header.items.push_back(items::rule(0, 4.5, width));
    return g;
}

// "TOTAL" and the sums between two rules, then DtFinal and the signatures.
void addSummary(ReportLayout &layout, const QList<Column> &columns, frame::FrameFamily family,
                double width, double textX)
{
    Band &s = layout.summary;
    // The rules at 0.5 and 5.2 enclose the TOTAL line, which runs from 1.2 to 4.8. The closing
    // block starts at 8, below the lower rule.
    s.items.push_back(items::rule(0, 0.5, width));
    s.items.push_back(
        label(QStringLiteral("TOTAL"), QRectF(textX, 1.2, 40, LineHeight), roman(true)));
    for (const Column &c : columns)
        s.items.push_back(amountOf(c, 1.2, true, {}, true));
    s.items.push_back(items::rule(0, 5.2, width));
    frame::addClosing(s, family, width, 8);
    frame::setFooter(layout.pageFooter, width, false);
}

} // namespace

ReportLayout relatorio16()
{
    const frame::FrameFamily family = frame::FrameFamily::LetterLandscape;
    ReportLayout layout;
    layout.name = QStringLiteral("Relatorio16");
    layout.page = frame::pageSetup(family);
    layout.pipeline = PipelineDivida;
    const double width = layout.page.printableWidth();

    // Each column's x and width are in page units. The last column takes whatever is left of the
    // printable width.
    const QList<Column> columns{
        {QStringLiteral("VA1"), 84, 20},          {QStringLiteral("VA2"), 105, 28},
        {QStringLiteral("VA3"), 135, 29},         {QStringLiteral("VA4"), 166, 25},
        {QStringLiteral("VA5"), 193, 25},         {QStringLiteral("VA6"), 220, 18},
        {QStringLiteral("VA7"), 239, width - 239}};
    const double textX = 13;
    const double textWidth = 70;

    Band &header = layout.pageHeader;
    double y
        = addHeading(header, family, QStringLiteral("A N E X O   16"), TituloAnexo16, width, true);
    const FontSpec caption = roman(true);
    auto over = [&](const QString &text, double x, double w, double top) {
        header.items.push_back(
            label(text, QRectF(x, top, w, LineHeight), caption, Alignment::Center));
    };
    // The captions span groups of columns. AUTORIZACOES runs from textX to just before VA3, 135 −
    // 13 − 1 = 121 wide. MOVIMENTO spans VA4 and VA5, from 166 to 218.
    over(QStringLiteral("A U T O R I Z A C O E S"), textX, 135 - textX - 1, y);
    over(QStringLiteral("SALDO ANTERIOR"), 135, 29, y);
    over(QStringLiteral("MOVIMENTO NO EXERCICIO"), 166, 52, y);
    over(QStringLiteral("SALDO P/ EXERC SEGUINTE"), 220, width - 220, y);
    // A second line over VA3, 3.8 below the first.
    over(QStringLiteral("EM CIRCULACAO"), 135, 29, y + 3.8);
    const double names = y + 7.6;
    header.items.push_back(
        label(QStringLiteral("ENTID"), QRectF(0, names, 12, LineHeight), caption));
    header.items.push_back(label(QStringLiteral("(Leis, No. e Data"),
                                 QRectF(textX, names, textWidth, LineHeight), caption));
    // Captions pair with the columns by index. VA3's entry is empty because the two lines above it
    // already name it, and the loop skips empty entries.
    const QStringList captions{
        QStringLiteral("Quant"),   QStringLiteral("Valor Emissao"), QString(),
        QStringLiteral("Emissao"), QStringLiteral("Resgate"),       QStringLiteral("Quant"),
        QStringLiteral("VALOR R$")};
    for (int i = 0; i < columns.size(); ++i)
        if (!captions[i].isEmpty())
            header.items.push_back(label(captions[i],
                                         QRectF(columns[i].x, names, columns[i].width, LineHeight),
                                         caption, Alignment::Right));
    header.items.push_back(items::rule(0, HeaderHeight - 0.5, width));
    header.height = HeaderHeight;

    // Groups nest in the order GR3, GR4, EMPRESA. This matches the sort that prepareForReport sets
    // (GR3;GR4;EMPRESA;TITCO), so every break falls where its value changes.
    layout.groups.push_back(headingGroup(3, columns, textX, textWidth, width));
    layout.groups.push_back(headingGroup(4, columns, textX, textWidth, width));
    Group empresa;
    empresa.name = QStringLiteral("EMPRESA");
    empresa.breakField = QStringLiteral("EMPRESA");
    // The EMPRESA group has no bands of its own; it only adds a break level between the headings
    // and the rows.
    layout.groups.push_back(empresa);

    // Anexo 16 prints every working row on its own detail line.
    layout.detail.height = 3.8;
    layout.detail.items.push_back(items::field(
        QStringLiteral("EMPRESA"), QRectF(0, 0, 11, LineHeight), roman(), Alignment::Right));
    layout.detail.items.push_back(
        items::field(QStringLiteral("TITCO"), QRectF(textX, 0, textWidth, LineHeight), roman()));
    for (const Column &c : columns)
        layout.detail.items.push_back(amountOf(c, 0, false, {}, false));

    addSummary(layout, columns, family, width, textX);
    return layout;
}

ReportLayout relatorio17(bool ate2006)
{
    const frame::FrameFamily family = frame::FrameFamily::Portrait;
    ReportLayout layout;
    layout.name = QStringLiteral("Relatorio17");
    layout.page = frame::pageSetup(family);
    layout.pipeline = PipelineDivida;
    const double width = layout.page.printableWidth();

    const QList<Column> columns{{QStringLiteral("VA1"), 95, 26},
                                {QStringLiteral("VA2"), 123, 26},
                                {QStringLiteral("VA3"), 151, 24},
                                {QStringLiteral("VA4"), 177, width - 177}};
    const double textX = 13;
    const double textWidth = 80;

    Band &header = layout.pageHeader;
    double y
        = addHeading(header, family, QStringLiteral("A N E X O   17"), TituloAnexo17, width, false);
    const FontSpec caption = roman(true);
    auto at = [&](const QString &text, double x, double w, double top, Alignment a) {
        header.items.push_back(label(text, QRectF(x, top, w, LineHeight), caption, a));
    };
    at(QStringLiteral("SALDO DO"), 95, 26, y, Alignment::Right);
    at(QStringLiteral("MOVIMENTO NO EXERCICIO"), 123, 52, y, Alignment::Center);
    at(QStringLiteral("SALDO P/ EXERC"), 177, width - 177, y, Alignment::Right);
    const double names = y + 3.8;
    at(QStringLiteral("ENTID"), 0, 12, names, Alignment::Left);
    at(QStringLiteral("T I T U L O S"), textX, textWidth, names, Alignment::Left);
    at(QStringLiteral("EXERCICIO"), 95, 26, names, Alignment::Right);
    at(QStringLiteral("Inscricao"), 123, 26, names, Alignment::Right);
    at(QStringLiteral("Baixa"), 151, 24, names, Alignment::Right);
    at(QStringLiteral("SEGUINTE"), 177, width - 177, names, Alignment::Right);
    header.items.push_back(items::rule(0, HeaderHeight - 0.5, width));
    header.height = HeaderHeight;

    // The 2006 model has no heading groups, because prepareForReport then adds no GR fields and
    // sorts by TITCO;BALCO.
    if (!ate2006) {
        layout.groups.push_back(headingGroup(3, columns, textX, textWidth, width));
        layout.groups.push_back(headingGroup(4, columns, textX, textWidth, width));
        Group empresa;
        empresa.name = QStringLiteral("EMPRESA");
        empresa.breakField = QStringLiteral("EMPRESA");
        layout.groups.push_back(empresa);
    }
    // Each title prints once, in its group's footer, with the amounts summed over that group's
    // rows.
    Group titulo;
    titulo.name = QStringLiteral("TITCO");
    titulo.breakField = QStringLiteral("TITCO");
    titulo.footer.height = 3.8;
    titulo.footer.items.push_back(items::field(
        QStringLiteral("EMPRESA"), QRectF(0, 0, 11, LineHeight), roman(), Alignment::Right));
    titulo.footer.items.push_back(
        items::field(QStringLiteral("TITCO"), QRectF(textX, 0, textWidth, LineHeight), roman()));
    for (const Column &c : columns)
        titulo.footer.items.push_back(amountOf(c, 0, false, titulo.name, true));
    layout.groups.push_back(titulo);
    // The detail band is hidden, so for Anexo 17 only the title footers show the rows.
    layout.detail.visible = false;

    addSummary(layout, columns, family, width, textX);
    return layout;
}

} // namespace tessela::debt

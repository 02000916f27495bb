// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo02despesalayout.h"

#include "items.h"
#include "report.h"
#include "reportframe.h"

namespace tessela::budget {

using namespace report;
using namespace items;
using frame::roman;

namespace {

// The page header's fixed height: addPageHeader draws its last rule 0.5 mm above it and sets the
// band to it, whatever height the frame blocks above took.
constexpr double HeaderHeight = 45.2;
constexpr double TextHeight = 3.2;
// The height of every group heading band, set in group().
constexpr double BandHeight = 4.2;
constexpr double AmountLeft = 85;
// Each amount column starts one step to the right of the previous one; amountBox leaves 0.5 mm of
// each step empty as a gap.
constexpr double AmountStep = 23.6;

// The amount columns, left to right.
enum Column { Desdobro, Elemento, Modalidade, GrupoColumn, Categoria };

// The box of an amount column, placed by the enum's order: Desdobro (0) starts at 85 mm and
// Categoria (4) at 85 + 4 × 23.6 = 179.4 mm. Each box is 23.1 mm wide, TextHeight tall and `top`
// down its band.
QRectF amountBox(Column column, double top = 0.2)
{
    return QRectF(AmountLeft + int(column) * AmountStep, top, AmountStep - 0.5, TextHeight);
}

// CodeBox and NameBox share the amount boxes' 0.2 mm top; NameBox ends at 84 mm, 1 mm short of the
// first amount column.
const QRectF CodeBox(0, 0.2, 20, TextHeight);
const QRectF NameBox(21, 0.2, 63, TextHeight);

// The group of a break field, named after it.
QString groupName(const QString &field)
{
    // For example "GRUPO" gives "gGRUPO". group() names the group with it and addTotal passes it
    // to sum(), so a total matches its group only while both are built through this function.
    return QStringLiteral("g") + field;
}

// The group's total in a column with the short rule under it.
void addTotal(Band &band, const QString &group, Column column, bool bold,
              const QString &ruleName = {})
{
    // The sum of VADEM over the group named after `group` sits in the heading band, so it prints
    // above the rows it adds up.
    band.items.push_back(sum(QStringLiteral("VADEM"), amountBox(column), roman(7, bold),
                             frame::FormatoValor, groupName(group)));
    const QRectF box = amountBox(column);
    // The short rule starts 6 mm inside the amount box, 3.7 mm down, and runs to the box's right
    // edge (23.1 − 6 = 17.1 mm). Naming it lets a hook reach it, as ppLinhaElemento does.
    ReportItem line = rule(box.left() + 6, 3.7, box.width() - 6);
    line.name = ruleName;
    band.items.push_back(line);
}

// Each group breaks on one field and prints its heading again on every page it continues on. Its
// heading band is BandHeight tall, and callers add the items.
Group group(const QString &field, bool newPage, bool keepTogether)
{
    Group g;
    g.name = groupName(field);
    g.breakField = field;
    g.newPage = newPage;
    g.keepTogether = keepTogether;
    g.reprintHeader = true;
    g.header.height = BandHeight;
    return g;
}

// An administrative heading: its codes side by side, its name, bold.
Group administrativeGroup(const QStringList &codes, const QString &nameField, bool total)
{
    // The last code is the break field, so a PODER, ORGAO heading breaks when ORGAO changes. Every
    // administrative group starts a new page and is not kept together.
    Group g = group(codes.back(), true, false);
    // There is one width per code, so `codes` may hold at most three entries. With three, the
    // codes sit at x 0, 5.5 and 11.5 mm.
    const double widths[] = {5, 5.5, 6};
    double x = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        g.header.items.push_back(
            field(codes[i], QRectF(x, 0.2, widths[i], TextHeight), roman(7, true)));
        x += widths[i] + 0.5;
    }
    g.header.items.push_back(field(nameField, NameBox, roman(7, true)));
    // The bold total goes in the rightmost (CATEGORIA) column, and only for the level the caller
    // asks for.
    if (total)
        addTotal(g.header, codes.back(), Categoria, true);
    return g;
}

// An economic heading: the dotted code (a hook composes it from the row), the name and the total.
Group economicGroup(const QString &fieldName, const QString &nameField, Column column,
                    bool keepTogether, const QString &codeItem, const QString &ruleName = {})
{
    // Economic groups never force a new page; the caller chooses keepTogether.
    Group g = group(fieldName, false, keepTogether);
    // codeItem names the hook that replaces this field's text with the dotted code. The category
    // passes an empty name, so its code prints as read.
    g.header.items.push_back(field(fieldName, CodeBox, roman(7), Alignment::Left, codeItem));
    g.header.items.push_back(field(nameField, NameBox, roman(7)));
    addTotal(g.header, fieldName, column, false, ruleName);
    return g;
}

void addPageHeader(ReportLayout &layout, Anexo02Despesa member, double width)
{
    Band &header = layout.pageHeader;
    // Each frame helper returns the height it used, so y runs down the band: the entity block, a 1
    // mm gap, the title, then the caption and page number on one line.
    double y = frame::addEntityBlock(header, frame::FrameFamily::Portrait, 0) + 1;
    y += frame::addTitle(header, frame::FrameFamily::Portrait, tituloAnexo02Despesa(member), width,
                         y);
    header.items.push_back(frame::consolidationCaption(frame::FrameFamily::Portrait, width, y,
                                                       captionAnexo02Despesa(member)));
    header.items.push_back(frame::pageNumber(frame::PageNumberStyle::Short, width, y));
    y += 6;
    header.items.push_back(rule(0, y, width));
    const FontSpec caption = roman(7, true);
    const double first = y + 1;
    // The column captions sit on the second row, 3.5 mm below the first. Only CATEGORIA uses the
    // first row, stacked over ECONOMICA in the same column.
    const double second = first + 3.5;
    header.items.push_back(label(QStringLiteral("CODIGO"), CodeBox.translated(0, second), caption));
    header.items.push_back(
        label(QStringLiteral("ESPECIFICACAO"), NameBox.translated(0, second), caption));
    const std::pair<Column, const char *> captions[] = {{Desdobro, "DESDOBRO"},
                                                        {Elemento, "ELEMENTO"},
                                                        {Modalidade, "MODALIDADE"},
                                                        {GrupoColumn, "GRUPO"},
                                                        {Categoria, "ECONOMICA"}};
    for (const auto &[column, text] : captions)
        header.items.push_back(
            label(QString::fromLatin1(text), amountBox(column, second), caption, Alignment::Right));
    header.items.push_back(
        label(QStringLiteral("CATEGORIA"), amountBox(Categoria, first), caption, Alignment::Right));
    // This rule is placed from HeaderHeight, not from y, so everything above has to end before
    // 44.7 mm.
    header.items.push_back(rule(0, HeaderHeight - 0.5, width));
    header.height = HeaderHeight;
}

// A code through a display format of digits and a point: "0." makes "3.", "00." makes "09.".
QString formattedCode(const QString &format, const QString &code)
{
    // The code is trimmed, then left-padded with zeros to the format's count of zeros, then given
    // a point when the format ends with one. "00." with "9" gives "09."; with "123" it gives
    // "123.", since rightJustified does not cut. A code with any non-digit stays unpadded, and an
    // empty code yields "" or ".".
    const QString digits = code.trimmed();
    const qsizetype zeros = format.count(QLatin1Char('0'));
    bool numeric = !digits.isEmpty();
    for (QChar c : digits)
        numeric = numeric && c.isDigit();
    QString text = numeric ? digits.rightJustified(zeros, QLatin1Char('0')) : digits;
    if (format.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// Reads a field of the row being printed, as text, for the hooks below.
QString code(const PrintingItem &item, const char *fieldName)
{
    return item.value(QString::fromLatin1(fieldName)).toText();
}

} // namespace

QString pipelineAnexo02Despesa(Anexo02Despesa member)
{
    // Member E, and any value outside the listed cases, reach the return after the switch; the
    // next two functions use the same pattern.
    switch (member) {
    case Anexo02Despesa::B:
        return QStringLiteral("Query2");
    case Anexo02Despesa::C:
        return QStringLiteral("Query5");
    case Anexo02Despesa::D:
        return QStringLiteral("Query9");
    case Anexo02Despesa::E:
        break;
    }
    return QStringLiteral("QUERY10");
}

QString tituloAnexo02Despesa(Anexo02Despesa member)
{
    switch (member) {
    case Anexo02Despesa::B:
        return QStringLiteral("ANEXO 02 - DESPESA SEGUNDO AS CATEGORIAS ECONOMICAS");
    case Anexo02Despesa::C:
        return QStringLiteral("ANEXO 02 - NATUREZA DA DESPESA POR ORGÃO");
    case Anexo02Despesa::D:
        return QStringLiteral("ANEXO 02 - NATUREZA DA DESPESA POR UNIDADE");
    case Anexo02Despesa::E:
        break;
    }
    return QStringLiteral("ANEXO 02 - NATUREZA DA DESPESA POR SUBUNIDADE");
}

QString captionAnexo02Despesa(Anexo02Despesa member)
{
    switch (member) {
    case Anexo02Despesa::B:
        return QStringLiteral("PPTIP2");
    case Anexo02Despesa::C:
        return QStringLiteral("PPTIP3");
    case Anexo02Despesa::D:
        return QStringLiteral("PPTIP4");
    case Anexo02Despesa::E:
        break;
    }
    return QStringLiteral("PPTIPO5");
}

ReportLayout relatorioAnexo02Despesa(Anexo02Despesa member)
{
    // This array is indexed by the enum's value, so its order must stay B, C, D, E (0 to 3), as
    // the enum declares.
    static const char *const names[] = {"relatorio2", "relatorio3", "relatorio4", "RELATORIO5"};
    ReportLayout layout;
    layout.name = QString::fromLatin1(names[int(member)]);
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    layout.pipeline = pipelineAnexo02Despesa(member);
    const double width = layout.page.printableWidth();
    addPageHeader(layout, member, width);

    const QString PODER = QStringLiteral("PODER");
    const QString ORGAO = QStringLiteral("ORGAO");
    const QString UNIDADE = QStringLiteral("UNIDADE");
    // Groups are listed outermost first, so the administrative groups must be pushed before the
    // economic ones; 02B has none.
    switch (member) {
    case Anexo02Despesa::B:
        break;
    case Anexo02Despesa::C:
        layout.groups.push_back(administrativeGroup({PODER}, QStringLiteral("NPODER"), true));
        break;
    case Anexo02Despesa::D:
    case Anexo02Despesa::E: {
        // 02E moves the bold total from ORGAO down to UNIDADE, so 02D totals per órgão and 02E per
        // unit.
        const bool byUnit = member == Anexo02Despesa::E;
        layout.groups.push_back(administrativeGroup({PODER}, QStringLiteral("NPODER"), false));
        Group orgao = administrativeGroup({PODER, ORGAO}, QStringLiteral("NORGAO"), !byUnit);
        // The órgão's 1.5 mm footer holds a full-width rule, closing each órgão in both 02D and
        // 02E.
        orgao.footer.height = 1.5;
        orgao.footer.items.push_back(rule(0, 0.7, width));
        layout.groups.push_back(orgao);
        if (byUnit)
            layout.groups.push_back(
                administrativeGroup({PODER, ORGAO, UNIDADE}, QStringLiteral("NUNIDADE"), true));
        break;
    }
    }
    // Only 02C keeps each economic group together on a page.
    const bool together = member == Anexo02Despesa::C;
    layout.groups.push_back(economicGroup(QStringLiteral("CATEGORIA"), QStringLiteral("NCATEGORIA"),
                                          Categoria, together, QString()));
    layout.groups.push_back(economicGroup(QStringLiteral("GRUPO"), QStringLiteral("NGRUPO"),
                                          GrupoColumn, together, QStringLiteral("ppCodigoGrupo")));
    layout.groups.push_back(economicGroup(QStringLiteral("MODALIDADE"),
                                          QStringLiteral("NMODALIDADE"), Modalidade, together,
                                          QStringLiteral("ppCodigoModalidade")));
    // The element heading gives its short rule the name ppLinhaElemento, so the DETALHE hook hides
    // the rule together with the detail rows.
    layout.groups.push_back(economicGroup(QStringLiteral("ELEMENTO"), QStringLiteral("NELEMENTO"),
                                          Elemento, together, QStringLiteral("ppCodigoElemento"),
                                          QStringLiteral("ppLinhaElemento")));

    // The detail band is named ppDetalhe so setAnexo02DespesaHooks can attach the DETALHE
    // visibility hook to it.
    Band &detail = layout.detail;
    detail.height = 3.6;
    detail.items.push_back(field(QStringLiteral("CATEC"), CodeBox, roman(7)));
    detail.items.push_back(field(QStringLiteral("NCATEC"), NameBox, roman(7)));
    detail.items.push_back(
        amount(QStringLiteral("VADEM"), amountBox(Desdobro), roman(7), frame::FormatoValor));
    detail.name = QStringLiteral("ppDetalhe");

    Band &summary = layout.summary;
    summary.items.push_back(rule(0, 0.5, width));
    const QString caption = member == Anexo02Despesa::B ? QStringLiteral("T O T A L")
                                                        : QStringLiteral("T O T A L    G E R A L");
    summary.items.push_back(
        label(caption, QRectF(NameBox.left(), 1.2, 100, TextHeight), roman(8), Alignment::Left));
    // The grand total of VADEM goes in the rightmost column, level with the caption, under the
    // name ppTotalGeral.
    summary.items.push_back(sum(QStringLiteral("VADEM"), amountBox(Categoria, 1.2), roman(8),
                                frame::FormatoValor, {}, QStringLiteral("ppTotalGeral")));
    summary.items.push_back(rule(0, 5, width));
    // The closing block starts at 7 mm, below the rule at 5 mm.
    frame::addClosing(summary, frame::FrameFamily::Portrait, width, 7);

    frame::setFooter(layout.pageFooter, width, true);
    return layout;
}

void setAnexo02DespesaHooks(Report &report)
{
    // Example: CATEGORIA "3" and GRUPO "1" give "3." + "1" = "3.1".
    report.setHook(QStringLiteral("ppCodigoGrupo"), [](PrintingItem &item) {
        item.text = formattedCode(QStringLiteral("0."), code(item, "CATEGORIA"))
                    + formattedCode(QStringLiteral("0"), code(item, "GRUPO"));
    });
    // The modality is appended as read, without padding: "3." + "1." + "90" gives "3.1.90".
    report.setHook(QStringLiteral("ppCodigoModalidade"), [](PrintingItem &item) {
        item.text = formattedCode(QStringLiteral("0."), code(item, "CATEGORIA"))
                    + formattedCode(QStringLiteral("0."), code(item, "GRUPO"))
                    + code(item, "MODALIDADE");
    });
    report.setHook(QStringLiteral("ppCodigoElemento"), [](PrintingItem &item) {
        item.text = formattedCode(QStringLiteral("0."), code(item, "CATEGORIA"))
                    + formattedCode(QStringLiteral("0."), code(item, "GRUPO"))
                    + formattedCode(QStringLiteral("00."), code(item, "MODALIDADE"))
                    + code(item, "ELEMENTO");
    });
    // The classification lines of an element, and its short rule, print when its DETALHE says so.
    const auto detalhe = [](PrintingItem &item) {
        // A row is hidden only when DETALHE is exactly "N", so an empty or missing value still
        // prints.
        item.visible = item.value(QStringLiteral("DETALHE")).toText() != QLatin1String("N");
    };
    report.setHook(QStringLiteral("ppDetalhe"), detalhe);
    report.setHook(QStringLiteral("ppLinhaElemento"), detalhe);
}

} // namespace tessela::budget

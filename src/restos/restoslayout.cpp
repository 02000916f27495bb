// SPDX-License-Identifier: GPL-3.0-or-later

#include "restoslayout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::restos {

using namespace report;
using items::label;

namespace {

// This is the height of one text row. The detail rows are 3.8 high, which leaves 0.2 between rows.
constexpr double Line = 3.6;
const QString Valor = frame::FormatoValor;

FontSpec roman(double size = 8, bool bold = false)
{
    return items::font(frame::FonteRoman, size, bold);
}

// Unlike roman, draft has no default size, so every caller must give one.
FontSpec draft(double size, bool bold = false)
{
    return items::font(frame::FonteDraft, size, bold);
}

// The field reads from the client pipeline rather than the layout's own pipeline, so the entity's
// lines print whatever rows the report is built on.
ReportItem cliente(const QString &fieldName, QRectF at, const FontSpec &font,
                   const QString &name = {})
{
    return items::fromPipeline(items::field(fieldName, at, font, Alignment::Left, name),
                               frame::PipelineCliente);
}

// The restos header: the coat of arms, the entity's name, address and exercise lines, the page
// number and the caption. Returns where the report's own lines start.
double addRestosHeader(Band &band, double width)
{
    ReportItem logo;
    logo.kind = ItemKind::Image;
    logo.name = QStringLiteral("ppLogo");
    logo.pipeline = frame::PipelineLogotipo;
    logo.field = QStringLiteral("LOGO");
    logo.geometry = QRectF(0, 0, 22, 20);
    band.items.push_back(logo);
    const double x = 24;
    band.items.push_back(
        cliente(QStringLiteral("CLNT1"), QRectF(x, 0, width - x - 30, 5), draft(11, true)));
    band.items.push_back(cliente(QStringLiteral("END_CGC"), QRectF(x, 5.5, width - x, 4), roman()));
    band.items.push_back(
        cliente(QStringLiteral("ANO"), QRectF(x, 9.5, width - x, 4), roman(), ItemAno));
    band.items.push_back(frame::pageNumber(frame::PageNumberStyle::Plain, width, 0));
    band.items.push_back(
        label(QStringLiteral("REGISTRO DE RESTOS A PAGAR"), QRectF(x, 14, 75, 4.5), draft(10)));
    return 20;
}

// The footer is only a rule at 0.5 in a band 2 high.
void addPageFooter(ReportLayout &layout, double width)
{
    layout.pageFooter.height = 2;
    layout.pageFooter.items.push_back(items::rule(0, 0.5, width));
}

// One amount column of the register.
struct Column
{
    const char *field;
    double x;
    double width;
};

// The detail amounts and every total band use this one table, so the sums fall under their
// columns; its x values match the three right-aligned captions in the TIPOS header.
constexpr Column RegisterAmounts[]
    = {{"NAOPROCESSADO", 138, 21}, {"PROCESSADO", 160, 21}, {"APAGAR", 182, 21.3}};

// A total line: its caption and the three sums over the group (or the whole report).
Band totalBand(const QString &caption, const QString &group, double height = 4.2)
{
    Band band;
    band.height = height;
    band.items.push_back(label(caption, QRectF(60, 0.3, 60, Line), roman(8, true)));
    for (const Column &c : RegisterAmounts)
        band.items.push_back(items::sum(QLatin1String(c.field), QRectF(c.x, 0.3, c.width, Line),
                                        roman(8, true), Valor, group));
    return band;
}

// The group's name is the same as its break field, so totalBand(caption, g.name) totals exactly
// the rows between breaks of that field.
Group groupOn(const QString &field)
{
    Group g;
    g.name = field;
    g.breakField = field;
    return g;
}

} // namespace

ReportLayout relatorio()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    layout.pipeline = PipelinePrint;
    const double width = layout.page.printableWidth();

    Band &header = layout.pageHeader;
    // The three centred lines come at 22, 28 and 34 (y is 20), each 5 high; the band ends at 47.6.
    header.height = 47.6;
    const double y = addRestosHeader(header, width);
    // The label has no text of its own and sits on the caption's row at x 102. It is known only by
    // ItemVinculo.
    header.items.push_back(
        label({}, QRectF(102, 14, width - 102, 4.5), roman(8, true), Alignment::Left, ItemVinculo));
    header.items.push_back(label(QStringLiteral("(Lei 4.320, art. 92, Parágrafo Único)"),
                                 QRectF(0, y + 2, width, 5), draft(11), Alignment::Center,
                                 ItemPart));
    header.items.push_back(label(QStringLiteral("EXERCÍCIO DE"), QRectF(0, y + 8, width, 5),
                                 draft(11), Alignment::Center, ItemExerc));
    header.items.push_back(label(QStringLiteral("CONSOLIDADO"), QRectF(0, y + 14, width, 5),
                                 draft(11, true), Alignment::Center, ItemTipo));

    // The year of the commitment: its title and the column captions.
    Group tipos = groupOn(QStringLiteral("TIPOS"));
    tipos.reprintHeader = true;
    tipos.header.height = 11;
    tipos.header.items.push_back(label(QStringLiteral("EXERCÍCIO DE"), QRectF(0, 0.5, width, 4.5),
                                       draft(10), Alignment::Left, ItemTit));
    tipos.header.items.push_back(items::rule(0, 5.3, width));
    // Each caption's x and width repeat the matching detail field below: 0/12 NEMPG, 13/8 EMPRESA,
    // 22/16 DATAE, 39/55 NOME, 95/16 CATEC, 112/26 CREDOR and the three amounts.
    const struct
    {
        const char *text;
        double x, width;
        Alignment alignment;
    } captions[] = {{"Numer", 0, 12, Alignment::Left},
                    {"UG", 13, 8, Alignment::Left},
                    {"Data", 22, 16, Alignment::Left},
                    {"Fornecedor", 39, 55, Alignment::Left},
                    {"Cat Eco", 95, 16, Alignment::Left},
                    {"Tipo de Credor", 112, 26, Alignment::Left},
                    {"Não Processado R$", 138, 21, Alignment::Right},
                    {"Processado R$", 160, 21, Alignment::Right},
                    {"Total R$", 182, 21.3, Alignment::Right}};
    for (const auto &c : captions)
        tipos.header.items.push_back(label(QString::fromUtf8(c.text),
                                           QRectF(c.x, 5.8, c.width, Line), roman(8, true),
                                           c.alignment));
    tipos.header.items.push_back(items::rule(0, 10, width));
    tipos.footer = totalBand(QStringLiteral("TOTAL"), tipos.name);
    layout.groups.push_back(tipos);

    // VINGRUPO gets neither a header nor a footer: the rows break on it, but nothing prints at its
    // break.
    layout.groups.push_back(groupOn(QStringLiteral("VINGRUPO")));

    Group vincodigo = groupOn(QStringLiteral("VINCODIGO"));
    vincodigo.header.height = 5.5;
    vincodigo.header.items.push_back(
        label(QStringLiteral("Cod. Aplicação"), QRectF(0, 0.5, 28, 4.5), roman(10)));
    vincodigo.header.items.push_back(
        items::field(QStringLiteral("VINGRUPO"), QRectF(29, 0.5, 9, 4.5), roman(10)));
    vincodigo.header.items.push_back(
        items::field(QStringLiteral("VINCODIGO"), QRectF(39, 0.5, 9, 4.5), roman(10)));
    vincodigo.header.items.push_back(
        items::field(QStringLiteral("VINCODIGONOME"), QRectF(50, 0.5, 120, 4.5), roman(10)));
    vincodigo.header.items.push_back(items::rule(0, 5.2, width));
    vincodigo.footer = totalBand(QStringLiteral("TOTAL"), vincodigo.name);
    layout.groups.push_back(vincodigo);

    // GrTipo has a header that shows the field and a footer with its own total caption, TOTAL DO
    // TIPO.
    Group grTipo = groupOn(QStringLiteral("GrTipo"));
    grTipo.header.height = 5.5;
    grTipo.header.items.push_back(
        items::field(QStringLiteral("GrTipo"), QRectF(0, 0.5, 100, 4.5), roman(10)));
    grTipo.header.items.push_back(items::rule(0, 5.2, width));
    grTipo.footer = totalBand(QStringLiteral("TOTAL DO TIPO"), grTipo.name);
    layout.groups.push_back(grTipo);

    Band &detail = layout.detail;
    detail.height = 3.8;
    detail.items.push_back(
        items::field(QStringLiteral("NEMPG"), QRectF(0, 0, 12, Line), roman(), Alignment::Left));
    detail.items.push_back(
        items::field(QStringLiteral("EMPRESA"), QRectF(13, 0, 8, Line), roman()));
    detail.items.push_back(items::field(QStringLiteral("DATAE"), QRectF(22, 0, 16, Line), roman()));
    detail.items.push_back(items::field(QStringLiteral("NOME"), QRectF(39, 0, 55, Line), roman()));
    detail.items.push_back(items::field(QStringLiteral("CATEC"), QRectF(95, 0, 16, Line), roman()));
    detail.items.push_back(
        items::field(QStringLiteral("CREDOR"), QRectF(112, 0, 26, Line), roman()));
    for (const Column &c : RegisterAmounts)
        detail.items.push_back(
            items::amount(QLatin1String(c.field), QRectF(c.x, 0, c.width, Line), roman(), Valor));

    // The grand total uses an empty group, so its sums cover every row. The band is 6 high to hold
    // rules above and below.
    layout.summary = totalBand(QStringLiteral("TOTAL GERAL"), {}, 6);
    layout.summary.items.insert(layout.summary.items.begin(), items::rule(0, 0, width));
    // The rule inserted at 0 stays in place, while the caption and sums move down from 0.3 to 1 to
    // clear it.
    for (ReportItem &item : layout.summary.items)
        if (item.kind != ItemKind::Line)
            item.geometry.moveTop(1);
    layout.summary.items.push_back(items::rule(0, 5.5, width));
    // The no-data label is added after the move, so it keeps its top at 0.5. It starts hidden.
    layout.summary.items.push_back(label(QStringLiteral("Nenhum resto a pagar nesta seleção."),
                                         QRectF(0, 0.5, width, 5), roman(10), Alignment::Center,
                                         ItemNoData));
    layout.summary.items.back().visible = false;
    addPageFooter(layout, width);
    return layout;
}

// The summary reads PipelineVinculos on a landscape letter page, with one row per entity and link.
ReportLayout RESUMO()
{
    ReportLayout layout;
    layout.name = QStringLiteral("RESUMO");
    layout.page = frame::pageSetup(frame::FrameFamily::LetterLandscape);
    layout.pipeline = PipelineVinculos;
    const double width = layout.page.printableWidth();

    // The seven amount columns and the rules before the processed ones, SALDO_FINAL and APAGAR.
    const Column amounts[]
        = {{"DISPONIVEL", 86, 25},      {"RP_ANT_PROC", 113, 24},   {"RP_ANT_NPROC", 138, 24},
           {"RP_INSC_PROC", 164, 24},   {"RP_INSC_NPROC", 189, 24}, {"SALDO_FINAL", 215, 25},
           {"APAGAR", 242, width - 242}};
    // Each rule is 1 left of a column: RP_ANT_PROC at 113, SALDO_FINAL at 215 and APAGAR at 242.
    const double rules[] = {112, 214, 241};

    Band &header = layout.pageHeader;
    // With y at 20 the column captions start at 41 (top). The two caption rows sit at 41.6 and
    // 45.6, and the closing rule at 55.3.
    header.height = 55.8;
    const double y = addRestosHeader(header, width);
    header.items.push_back(label(QStringLiteral("(Lei 4.320, art. 92, Parágrafo Único)"),
                                 QRectF(0, y + 2, width, 5), draft(11), Alignment::Center));
    header.items.push_back(label(QStringLiteral("EXERCÍCIO DE"), QRectF(0, y + 8, width, 5),
                                 draft(11), Alignment::Center, ItemExerc1));
    // The hidden CONSOLIDADO and link labels share the same place, at y + 14.
    ReportItem consolidado = label(QStringLiteral("CONSOLIDADO"), QRectF(0, y + 14, width, 5),
                                   draft(11, true), Alignment::Center, ItemTipo);
    consolidado.visible = false;
    header.items.push_back(consolidado);
    ReportItem vinculo
        = label({}, QRectF(0, y + 14, width, 5), draft(11), Alignment::Left, ItemVinculo);
    vinculo.visible = false;
    header.items.push_back(vinculo);

    const double top = y + 21;
    header.items.push_back(items::rule(0, top, width));
    const FontSpec bold = roman(8, true);
    // row 0 is the upper caption line and row 1 the lower, 4 below it. In row 0, RP SALDO ANTERIOR
    // spans 49, from 113 to 162, which covers both RP_ANT columns under it.
    auto caption = [&](const char *text, double x, double w, double row) {
        header.items.push_back(label(QString::fromUtf8(text),
                                     QRectF(x, top + 0.6 + row * 4, w, Line), bold,
                                     Alignment::Center));
    };
    caption("SALDO C/C", 86, 25, 0);
    caption("RP SALDO ANTERIOR", 113, 49, 0);
    caption("RP INSCR. EXERCÍCIO", 164, 49, 0);
    caption("SUFICIENCIA /", 215, 25, 0);
    caption("TOTAL DE", 242, width - 242, 0);
    caption("UG", 0, 10, 1);
    caption("C.A.", 11, 20, 1);
    caption("DISPONIVEL", 86, 25, 1);
    caption("PROCESSADO", 113, 24, 1);
    caption("NÃO PROCES", 138, 24, 1);
    caption("PROCESSADO", 164, 24, 1);
    caption("NÃO PROCES", 189, 24, 1);
    caption("INSUFICIENCIA", 215, 25, 1);
    caption("RESTOS  A PAGAR", 242, width - 242, 1);
    header.items.push_back(items::rule(0, header.height - 0.5, width));

    Group grupo = groupOn(QStringLiteral("VINGRUPO"));
    grupo.header.height = 4.6;
    grupo.header.items.push_back(
        items::box(QRectF(0, 0.2, width, 4.2), QColor(0xA6, 0xCA, 0xF0), false));
    grupo.header.items.push_back(
        items::field(QStringLiteral("VINGRUPO"), QRectF(1, 0.5, 9, Line), bold));
    grupo.header.items.push_back(
        items::field(QStringLiteral("CAG"), QRectF(11, 0.5, 74, Line), bold));
    // This group shows its sums in its header, not in a footer, so each group's totals come before
    // its rows.
    for (const Column &c : amounts)
        grupo.header.items.push_back(items::sum(
            QLatin1String(c.field), QRectF(c.x, 0.5, c.width, Line), bold, Valor, grupo.name));
    layout.groups.push_back(grupo);

    Band &detail = layout.detail;
    detail.height = 3.8;
    detail.items.push_back(
        items::field(QStringLiteral("EMPRESA"), QRectF(0, 0, 8, Line), roman(), Alignment::Right));
    detail.items.push_back(
        items::field(QStringLiteral("VINGRUPO"), QRectF(11, 0, 7, Line), roman()));
    detail.items.push_back(
        items::field(QStringLiteral("VINCODIGO"), QRectF(18, 0, 7, Line), roman()));
    detail.items.push_back(items::field(QStringLiteral("CA"), QRectF(26, 0, 59, Line), roman()));
    for (const Column &c : amounts)
        detail.items.push_back(
            items::amount(QLatin1String(c.field), QRectF(c.x, 0, c.width, Line), roman(), Valor));
    // The vertical rules are as tall as the 3.8 detail band, so they join from row to row into
    // continuous lines.
    for (double x : rules)
        detail.items.push_back(items::verticalRule(x, 0, 3.8, true));

    Band &summary = layout.summary;
    summary.height = 6;
    summary.items.push_back(items::rule(0, 0, width));
    summary.items.push_back(label(QStringLiteral("TOTAL GERAL"), QRectF(11, 1, 60, Line), bold));
    for (const Column &c : amounts)
        summary.items.push_back(
            items::sum(QLatin1String(c.field), QRectF(c.x, 1, c.width, Line), bold, Valor));
    summary.items.push_back(items::rule(0, 5.5, width));
    // Like the register's, this message starts hidden and is added last, at its own top of 0.5.
    ReportItem noData = label(QStringLiteral("Nenhum resto a pagar a resumir."),
                              QRectF(0, 0.5, width, 5), roman(10), Alignment::Center, ItemNoData);
    noData.visible = false;
    summary.items.push_back(noData);
    addPageFooter(layout, width);
    return layout;
}

} // namespace tessela::restos

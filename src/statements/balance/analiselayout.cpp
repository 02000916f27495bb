// SPDX-License-Identifier: GPL-3.0-or-later

#include "analiselayout.h"

#include "items.h"
#include "reportframe.h"

namespace tessela::balance {

using namespace report;
using items::label;

namespace {

// Every line advances by LineHeight; a heading adds one more unit below itself.
constexpr double LineHeight = 4.4;
constexpr double TextSize = 9;
constexpr double Indent = 8;       // captions under a section heading
constexpr double SubIndent = 40;   // "Orçamentária" after "( + ) Receitas:"
// Both amount columns are AmountWidth wide and end at their right edge: inner 111 to 145, outer
// 151 to 185, with a gap of 6 between them.
constexpr double InnerRight = 145; // right edge of the detail amounts
constexpr double OuterRight = 185; // right edge of the subtotals and results
constexpr double AmountWidth = 34;
// From Indent 8, a warning spans to 148, across the inner column, where warning lines place no
// amount.
constexpr double WarningWidth = 140; // a warning line reaches the outer column

// All body text is roman at 9; bold is used for headings, results and warnings.
FontSpec texto(bool bold = false)
{
    return frame::roman(TextSize, bold);
}

// Lays out the lines of one page from the top of its region.
class Page
{
public:
    // Lines stack downward from y 0 of the region, and m_y is the top of the next line.
    explicit Page(double width)
        : m_width(width)
    {}

    // Copies the items laid so far, so it must be called after every section of the page. The
    // height is the y reached, and the children's y count from 0 like the region's own.
    ReportItem region(const QString &name) const
    {
        ReportItem r;
        r.kind = ItemKind::Region;
        r.name = name;
        r.geometry = QRectF(0, 0, m_width, m_y);
        r.children = m_items;
        return r;
    }
    double height() const { return m_y; }

    // A section heading, a blank line above it unless it opens the page.
    void heading(const QString &text)
    {
        // A page's first heading sits at y 0, and later ones get a blank LineHeight above. With
        // the extra unit below, the first line after the opening heading starts at 5.4.
        if (m_y > 0)
            m_y += LineHeight;
        m_items.push_back(label(text, QRectF(0, m_y, m_width, LineHeight), texto(true)));
        m_y += LineHeight + 1;
    }
    // A caption with its amounts (either may be empty); `at` the caption's indent.
    void line(const QString &caption, const char *inner = nullptr, const char *outer = nullptr,
              double at = Indent)
    {
        // The caption ends one unit before the inner column: at Indent it is 145 − 34 − 8 − 1 =
        // 102 wide, at SubIndent 70. A line with neither caption nor amounts still takes a row.
        if (!caption.isEmpty())
            m_items.push_back(label(
                caption, QRectF(at, m_y, InnerRight - AmountWidth - at - 1, LineHeight), texto()));
        amounts(inner, outer);
        m_y += LineHeight;
    }
    // A caption the run sets (named), with its amount in the outer column.
    void result(const char *name, const QString &designText, const char *outer)
    {
        // Named so the run can replace the caption. It stands where a line caption would, in bold,
        // with its amount only in the outer column.
        m_items.push_back(label(
            designText, QRectF(Indent, m_y, InnerRight - AmountWidth - Indent - 1, LineHeight),
            texto(true), Alignment::Left, QLatin1String(name)));
        amounts(nullptr, outer);
        m_y += LineHeight;
    }
    // A heading of a group of lines ("( + ) Receitas:") beside the first of them.
    void lead(const QString &text)
    {
        // Does not advance m_y, so the next line() shares its row. Its width of 31 ends just
        // before SubIndent, where that line's caption begins.
        m_items.push_back(
            label(text, QRectF(Indent, m_y, SubIndent - Indent - 1, LineHeight), texto()));
    }
    // A warning line, hidden in the design, with its amount (if any) in the outer column.
    void warning(const char *name, const QString &designText, const char *outer = nullptr)
    {
        // The caption and its amount both start hidden; the run shows them by name when its check
        // fails.
        ReportItem w = label(designText, QRectF(Indent, m_y, WarningWidth, LineHeight), texto(true),
                             Alignment::Left, QLatin1String(name));
        w.visible = false;
        m_items.push_back(w);
        if (outer) {
            m_items.push_back(amount(outer, OuterRight));
            // back() is the amount just pushed, hidden along with the caption.
            m_items.back().visible = false;
        }
        m_y += LineHeight;
    }

private:
    // Right-aligned against `right`, with the design text 0,00 until the run sets the formatted
    // amount. The name must match, case included, the one computeAnalise writes to.
    ReportItem amount(const char *name, double right) const
    {
        return label(QStringLiteral("0,00"),
                     QRectF(right - AmountWidth, m_y, AmountWidth, LineHeight), texto(),
                     Alignment::Right, QLatin1String(name));
    }
    void amounts(const char *inner, const char *outer)
    {
        if (inner)
            m_items.push_back(amount(inner, InnerRight));
        if (outer)
            m_items.push_back(amount(outer, OuterRight));
    }

    double m_width;
    double m_y = 0;
    std::vector<ReportItem> m_items;
};

// Shared by erro1 and erro20; ERRO10 has its own, shorter run of dots.
const QString Corrigir = QStringLiteral("!!! Corrigir erro, consta no Balanço . . . . . . . . .");
// The confirmation does not reach the financial situation of the exercise.
const QString ConfirmacaoDifere
    = QStringLiteral("!!! Confirmação diferente da situação financeira do exercício . . . . .");

// Each figure stands in the inner column; only the result V5 stands in the outer one, beside the
// caption the run sets as PPDESU1.
void orcamentario(Page &p)
{
    p.heading(QStringLiteral("BALANÇO ORÇAMENTÁRIO"));
    p.line(QStringLiteral("Receita Prevista . . . . . . . . . . . . . . . . ."), "V1");
    p.line(QStringLiteral("Despesa Fixada . . . . . . . . . . . . . . . . . ."), "V2");
    p.line(QStringLiteral("RECEITA ORÇAMENTÁRIA . . . . . . . . . . . . . . ."), "V3");
    p.line(QStringLiteral("DESPESA ORÇAMENTÁRIA . . . . . . . . . . . . . . ."), "V4");
    p.result("PPDESU1", QStringLiteral("SUPERAVIT/DEFICIT"), "V5");
}

// V9 and V13 share the row of the extra-budget line, the last item they close, beside V8 and V12.
void financeiro(Page &p)
{
    p.heading(QStringLiteral("BALANÇO FINANCEIRO"));
    p.line(QStringLiteral("Disponível do Exercício Anterior . . . . . . . . . ."), nullptr, "V6");
    p.lead(QStringLiteral("( + ) Receitas:"));
    p.line(QStringLiteral("Orçamentária . . . . . . . . . ."), "V7", nullptr, SubIndent);
    p.line(QStringLiteral("Extra-Orçamentária . . . . . . ."), "V8", "V9", SubIndent);
    p.line(QStringLiteral("Sub Total. . . . . . . . . . . . . . . . . . . ."), nullptr, "V10");
    p.lead(QStringLiteral("( - ) Despesas:"));
    p.line(QStringLiteral("Orçamentária . . . . . . . . . ."), "V11", nullptr, SubIndent);
    p.line(QStringLiteral("Extra-Orçamentária . . . . . . ."), "V12", "V13", SubIndent);
    p.line(QStringLiteral("( = ) Disponível para o Exercício Seguinte . . . . . ."), nullptr,
           "V13a");
    // The warnings follow the result line in the same order as itensDeAviso. The run rewrites
    // erro2's caption when it prints.
    p.warning("erro1", Corrigir, "V13b");
    p.warning("erro2",
              QStringLiteral("!!! Disponibilidade do balanço diferente do disponível do "
                             "contas"),
              "V13c");
    p.warning("erro2b", QStringLiteral("!!! Confira restos a pagar com o balancete . . . . . ."));
    p.warning("erro3", QStringLiteral("!!! Receita Orçamentaria diferente do  balanço "
                                      "Orçamentario . . . 220000 c/ 141000"));
    p.warning("erro4", QStringLiteral("!!! Despesa Orçamentaria diferente do  balanço "
                                      "Orçamentario . . 210000 c/ 131000"));
}

void variacoes(Page &p)
{
    // The same four captions serve both sides, matched by index with the names below.
    const QString captions[] = {
        QStringLiteral("Resultado Exec Orçamentária. . ."),
        QStringLiteral("Mutac Patrim (Exec Orcament) . ."),
        QStringLiteral("Incorp Result Autarquia. . . . ."),
        QStringLiteral("Indep Exec Orçamentária. . . . ."),
    };
    p.heading(QStringLiteral("DEMONSTRATIVO DAS VARIAÇÕES PATRIMONIAIS . . . . . . ."));
    static const char *const ativas[] = {"V14", "V15", "V16", "V17", "V18"};
    static const char *const passivas[] = {"V19", "V20", "V21", "V22", "V23"};
    // Each side is its heading as a line without amounts, then four items at Indent + 4 = 12. The
    // fourth row also carries the side's total, names[4] (V18 or V23), in the outer column.
    const std::pair<QString, const char *const *> sides[] = {
        {QStringLiteral("( + ) Variações Ativas:"), ativas},
        {QStringLiteral("( - ) Variações Passivas:"), passivas},
    };
    // Each side's total in the outer column, on the line of its last item.
    for (const auto &[heading, names] : sides) {
        p.line(heading);
        for (int i = 0; i < 4; ++i)
            p.line(captions[i], names[i], i == 3 ? names[4] : nullptr, Indent + 4);
    }
    // The result follows both sides; the run sets super2 and V24, or blanks them when the sides
    // are equal.
    p.result("super2", QStringLiteral("SUPERAVIT/DEFICIT"), "V24");
    p.warning("ERRO10", QStringLiteral("!!! Corrigir erro, consta no Balanço . . . . . ."), "V24B");
}

void patrimonial(Page &p)
{
    // AT (V28) closes the three asset lines and PT (V32) the three liability lines under Menos:,
    // each on the row of its last item.
    p.heading(QStringLiteral("BALANÇO PATRIMÔNIAL"));
    p.line(QStringLiteral("Ativo Financeiro . . . . . . . ."), "V25");
    p.line(QStringLiteral("( + ) Autarquias . . . . . . . ."), "V26");
    p.line(QStringLiteral("( + ) Ativo Permanente . . . . ."), "V27", "V28");
    p.lead(QStringLiteral("Menos:"));
    p.line(QStringLiteral("Passivo Financeiro . . . . . . ."), "V29", nullptr, SubIndent);
    p.line(QStringLiteral("( + ) Ativo Real Líquido . . . ."), "V30", nullptr, SubIndent);
    p.line(QStringLiteral("( + ) Passivo Permanente . . . ."), "V31", "V32", SubIndent);
    p.result("ATIVO", QStringLiteral("ATIVO REAL LÍQUIDO . . . . . . . . . . . . . . . . . ."),
             "V33");
    // The amount is named v33b in lower case, exactly as computeAnalise writes it.
    p.warning("erro20", Corrigir, "v33b");
}

void situacoes(Page &p)
{
    p.heading(QStringLiteral("DEMONSTRAÇÃO DAS SITUAÇÕES PATRIMONIAL E FINANCEIRA"));
    // Sub-headings are lines without amounts. The results super40 to SUPER51 carry only outer
    // amounts.
    p.line(QStringLiteral("Situação Patrimonial :"), nullptr, nullptr, Indent);
    p.line(QStringLiteral("Ativo Financ Exerc Anterior. . ."), "V34", nullptr, SubIndent);
    p.line(QStringLiteral("( + )Ativo Perman Exerc Anter ."), "V35", "V36", SubIndent);
    p.lead(QStringLiteral("Menos:"));
    p.line(QStringLiteral("Passivo Financeiro Exerc Anter ."), "V37", nullptr, SubIndent);
    p.line(QStringLiteral("( + )Passivo Perman Exerc Anter."), "V38", "V39", SubIndent);
    p.result("super40", QStringLiteral("Ativo Real Liquido Exerc Anter"), "V40");
    p.result("super41", QStringLiteral("SUPERAVIT/DEFICIT Economico do Exercício"), "V41");
    p.line(QStringLiteral("Situação Financeira:"), nullptr, nullptr, Indent);
    p.line(QStringLiteral("Ativo Financ do Exercício. . . . . . . . . . . . . . ."), "V42", nullptr,
           SubIndent);
    p.line(QStringLiteral("Passivo Financ do Exercício. . . . . . . . . . . . . ."), "V43", nullptr,
           SubIndent);
    p.result("super44", QStringLiteral("DEFICIT/SUPERAVIT FINANCEIRO DO EXERCÍCIO"), "V44");
    p.line(QStringLiteral("C O N F I R M A Ç Ã O :"), nullptr, nullptr, Indent);
    p.line(QStringLiteral("( + )Ativo Financ Exercício Anterior. . . . . .  . . ."), "V45", nullptr,
           SubIndent);
    p.line(QStringLiteral("( - )Passivo Financ do Exercício Anterior. . . . . . ."), "V46", nullptr,
           SubIndent);
    p.result("SUPER47", QStringLiteral("DEFICIT/SUPERAVIT DO EXERCICIO ANTERIOR"), "V47");
    p.line(QStringLiteral("( - )Variações Passivas. . . . . . . . . . . . . . . ."), nullptr, "V48",
           SubIndent);
    p.line(QStringLiteral("( + )Variações Ativas .. . . . . . . . . . . . . . . ."), nullptr, "V49",
           SubIndent);
    p.result("SUPER50", QStringLiteral("DEFICIT/SUPERAFIT DA EXECUÇÃO ORÇAMENTÁRIA"), "V50");
    p.result("SUPER51", QStringLiteral("DEFICIT/SUPERAFIT FINANCEIRO DO EXERCICIO"), "V51");
    // The only warning without an amount; the run shows it when the confirmed result differs from
    // the financial situation.
    p.warning("erro51", ConfirmacaoDifere);
}

void addPageHeader(Band &header, double width)
{
    // The logo takes 22 × 20 at the left and is filled from the LOGO field of the logo pipeline.
    // The texts start to its right, at x 24.
    ReportItem logo;
    logo.kind = ItemKind::Image;
    logo.name = QStringLiteral("ppLogo");
    logo.pipeline = frame::PipelineLogotipo;
    logo.field = QStringLiteral("LOGO");
    logo.geometry = QRectF(0, 0, 22, 20);
    header.items.push_back(logo);

    const double x = 24;
    const FontSpec draft = items::font(frame::FonteDraft, 10, true);
    // CLI stops 32 short of the right edge, where the page number takes the last 30. CLI, TIT and
    // PPTIP1 stand at y 0, 7 and 13.
    header.items.push_back(label(QString(), QRectF(x, 0, width - x - 32, 6),
                                 items::font(frame::FonteDraft, 12, true), Alignment::Left,
                                 QStringLiteral("CLI")));
    header.items.push_back(items::systemValue(QStringLiteral("Pag {page}"),
                                              QRectF(width - 30, 0, 30, 4),
                                              items::font(frame::FonteRoman, 8), Alignment::Right,
                                              QStringLiteral("00"), QStringLiteral("ppPagina")));
    header.items.push_back(label(QString(), QRectF(x, 7, width - x, 5), draft, Alignment::Left,
                                 QStringLiteral("TIT")));
    header.items.push_back(label(QStringLiteral("CONSOLIDADO"), QRectF(x, 13, width - x, 5), draft,
                                 Alignment::Left, QStringLiteral("PPTIP1")));
    // The rule at 21 lies below PPTIP1 (13 to 18), and the band ends at 23.
    header.items.push_back(items::rule(0, 21, width));
    header.height = 23;
}

} // namespace

ReportLayout relatorioAnalise()
{
    ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    layout.page = frame::pageSetup(frame::FrameFamily::Portrait);
    const double width = layout.page.printableWidth();
    addPageHeader(layout.pageHeader, width);

    // One row per page; the second starts a new page.
    layout.pipeline = PipelinePaginas;
    // Breaking on PAGINA with newPage puts the second row on a page of its own.
    Group paginas;
    paginas.name = QStringLiteral("PAGINA");
    paginas.breakField = QStringLiteral("PAGINA");
    paginas.newPage = true;
    layout.groups.push_back(paginas);

    // Each Page keeps its own y from 0, so the order of the section calls on it is the print
    // order.
    Page primeira(width);
    orcamentario(primeira);
    financeiro(primeira);
    variacoes(primeira);
    Page segunda(width);
    patrimonial(segunda);
    situacoes(segunda);
    // Both regions sit at the top of the one detail band and overlap; the run shows only the row's
    // own.
    layout.detail.items.push_back(primeira.region(RegiaoPagina1));
    layout.detail.items.push_back(segunda.region(RegiaoPagina2));
    // The band is as tall as the taller page plus a margin of 2.
    layout.detail.height = std::max(primeira.height(), segunda.height()) + 2;

    frame::addClosing(layout.summary, frame::FrameFamily::Portrait, width, 4);
    frame::setFooter(layout.pageFooter, width, false);
    return layout;
}

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "identitychecks.h"

#include "numberformat.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace tessela::runs {

namespace {

using report::PrintedLine;

QString amountText(Money value)
{
    // Built once and shared by every amount this file prints, so all figures in check texts use
    // the same pattern.
    static const NumberFormat format(u"#,0.00;-#,0.00");
    return format.format(value);
}

// Where a printed amount is found: the sub-report (empty: the report's own bands), the band,
// the start of the line's caption and the column; the last such amount printed.
struct AmountAt
{
    // Compared exactly, so an empty section matches only lines of the report's own bands.
    QString section;
    PrintedLine::Band band;
    // Matched as a prefix, ignoring case.
    QString captionStart;
    // Compared ignoring case.
    QString column;
};

std::optional<Money> find(const std::vector<PrintedLine> &lines, const AmountAt &at)
{
    // Every matching line is scanned and each hit overwrites the last, so the result is the last
    // amount in print order. The result is nullopt when no line and column match.
    std::optional<Money> found;
    for (const PrintedLine &line : lines) {
        if (line.section != at.section || line.band != at.band
            || !line.caption.startsWith(at.captionStart, Qt::CaseInsensitive))
            continue;
        for (const report::PrintedAmount &amount : line.amounts)
            if (amount.column.compare(at.column, Qt::CaseInsensitive) == 0)
                found = amount.value;
    }
    return found;
}

// The amount of a column on the outermost line (the lowest level, the first in print order) of
// a section and band whose caption begins with the given text.
std::optional<Money> findOutermost(const std::vector<PrintedLine> &lines, const AmountAt &at)
{
    // level has meaning only once something is found. After that, a line is taken only when its
    // level is strictly lower, so the result is the first line at the lowest level seen. For lines
    // at levels 2, 1, 1, 0, the level-0 line wins; between two level-1 lines, the first wins.
    std::optional<Money> found;
    int level = 0;
    for (const PrintedLine &line : lines) {
        if (line.section != at.section || line.band != at.band
            || !line.caption.startsWith(at.captionStart, Qt::CaseInsensitive)
            || (found && line.level >= level))
            continue;
        for (const report::PrintedAmount &amount : line.amounts)
            if (amount.column.compare(at.column, Qt::CaseInsensitive) == 0) {
                found = amount.value;
                level = line.level;
                // Takes the first matching column of that line.
                break;
            }
    }
    return found;
}

// The sum of a column over the lines of a section and band whose caption passes.
Money sumOf(const std::vector<PrintedLine> &lines, const QString &section, PrintedLine::Band band,
            const QString &column, const std::function<bool(const QString &)> &takes)
{
    // With no matching line, the result is a default-constructed Money.
    Money sum;
    for (const PrintedLine &line : lines)
        if (line.section == section && line.band == band && takes(line.caption))
            for (const report::PrintedAmount &amount : line.amounts)
                if (amount.column.compare(column, Qt::CaseInsensitive) == 0)
                    sum += amount.value;
    return sum;
}

// A group of financial transfers between entities ("TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS",
// "TRANSF. FINANCEIRAS/REPASSES").
bool isFinancialTransfer(const QString &caption)
{
    // Both fragments must appear somewhere in the caption, ignoring case. A caption that has only
    // "TRANSF" is not counted.
    return caption.contains(QLatin1String("TRANSF"), Qt::CaseInsensitive)
           && caption.contains(QLatin1String("FINANC"), Qt::CaseInsensitive);
}

// One side of the budget execution as two statements print it.
struct Side
{
    // Used in check names. Compared against "receita" to choose the revenue captions of the
    // economic-financial report.
    const char *name;
    // The sub-report whose lines hold this side's amounts in both statements.
    const char *section;
    const char *balancing; // the lines Anexo 01 adds to balance its sides
    // Text put into the figure's breakdown after "menos".
    const char *balancingName;
    // Caption of this side's figure from Anexo 01.
    const char *anexoCaption;
    // Caption of this side's figure from the Balanço Orçamentário.
    const char *orcamentarioCaption;
    // Text put into the Balanço Orçamentário figure's breakdown.
    const char *transfers;
};
// Exactly two entries, revenue first and expenditure second. analiseWithOrcamentario pairs V3 and
// V4 with them by index.
const Side Sides[] = {
    {"receita", "SubAtivo", "DEFICIT", "déficits", "receita do Anexo 01",
     "receita executada do Balanço Orçamentário", "transferências financeiras recebidas"},
    {"despesa", "SubPassivo", "SUPERAVIT", "superávits", "despesa do Anexo 01",
     "despesa executada do Balanço Orçamentário", "transferências financeiras concedidas"},
};

// A figure with the printed amounts it was made of, for the check's caption.
struct Figure
{
    // The amount that is compared.
    Money value;
    // Breakdown appended to the check's caption; empty for a figure read directly from one line.
    QString how;
};

// Anexo 01's revenue or expenditure: its TOTAL less the balancing lines it adds.
std::optional<Figure> anexo01Figure(const std::vector<PrintedLine> &anexo, const Side &side)
{
    const QString execucao = QStringLiteral("EXECUCAO");
    const QString section = QString::fromLatin1(side.section);
    // Takes the last TOTAL summary amount of the side's section. Without it there is no figure,
    // and the check reports the value as not printed.
    const std::optional<Money> total
        = find(anexo, {section, PrintedLine::Band::Summary, QStringLiteral("TOTAL"), execucao});
    if (!total)
        return std::nullopt;
    const QString balancing = QString::fromLatin1(side.balancing);
    // Sums the detail lines that begin with DEFICIT (revenue side) or SUPERAVIT (expenditure
    // side). A TOTAL of 1000.00 with one DEFICIT line of 50.00 gives 950.00.
    const Money balancingLines
        = sumOf(anexo, section, PrintedLine::Band::Detail, execucao, [&](const QString &caption) {
              return caption.startsWith(balancing, Qt::CaseInsensitive);
          });
    return Figure{*total - balancingLines,
                  QStringLiteral(" (TOTAL %1 menos %2 %3)")
                      .arg(amountText(*total), QString::fromUtf8(side.balancingName),
                           amountText(balancingLines))};
}

// The Balanço Orçamentário's executed revenue or expenditure: its SOMA less the financial
// transfers between entities.
std::optional<Figure> orcamentarioFigure(const std::vector<PrintedLine> &orcamentario,
                                         const Side &side)
{
    const QString execucao = QStringLiteral("EXECUCAO");
    const QString section = QString::fromLatin1(side.section);
    // Takes the last SOMA summary amount of the side's section.
    const std::optional<Money> soma = find(
        orcamentario, {section, PrintedLine::Band::Summary, QStringLiteral("SOMA"), execucao});
    if (!soma)
        return std::nullopt;
    // Only group-header lines whose caption names a financial transfer are subtracted. With SOMA
    // 800.00 and transfers of 100.00, the figure is 700.00.
    const Money transfers = sumOf(orcamentario, section, PrintedLine::Band::GroupHeader, execucao,
                                  isFinancialTransfer);
    return Figure{*soma - transfers, QStringLiteral(" (SOMA %1 menos %2 %3)")
                                         .arg(amountText(*soma), QString::fromUtf8(side.transfers),
                                              amountText(transfers))};
}

IdentityCheck compareFigures(const QString &name, const QString &leftCaption,
                             const std::optional<Figure> &left, const QString &rightCaption,
                             const std::optional<Figure> &right)
{
    IdentityCheck check;
    check.name = name;
    check.leftCaption = leftCaption;
    check.rightCaption = rightCaption;
    // found needs both figures. When one is missing, the amounts keep their defaults and the
    // captions get no breakdown, so text() prints the bare captions.
    check.found = left && right;
    if (check.found) {
        check.left = left->value;
        check.right = right->value;
        check.leftCaption += left->how;
        check.rightCaption += right->how;
    }
    return check;
}

// Anexo 01's revenue and expenditure against the Balanço Orçamentário's execution.
std::vector<IdentityCheck> anexo01WithOrcamentario(const std::vector<PrintedLine> &anexo,
                                                   const std::vector<PrintedLine> &orcamentario)
{
    std::vector<IdentityCheck> checks;
    // One check per side, revenue first, each named with the side's word.
    for (const Side &side : Sides)
        checks.push_back(compareFigures(
            QStringLiteral("Anexo 01 × Balanço Orçamentário: ") + QString::fromLatin1(side.name),
            QString::fromUtf8(side.anexoCaption), anexo01Figure(anexo, side),
            QString::fromUtf8(side.orcamentarioCaption), orcamentarioFigure(orcamentario, side)));
    return checks;
}

// A figure of the economic-financial report: the amount on the first line whose caption begins
// with the text, in the given column, or (no column) the last amount of that line.
std::optional<Figure> situacaoFigure(const std::vector<PrintedLine> &situacao,
                                     const QString &caption, const QString &column = {})
{
    // Only detail lines of the report's own bands with at least one amount are considered. The
    // caption prefix is case-sensitive here, unlike find(), and the first matching line wins.
    for (const PrintedLine &line : situacao) {
        if (line.band != PrintedLine::Band::Detail || !line.section.isEmpty()
            || !line.caption.startsWith(caption) || line.amounts.empty())
            continue;
        // Without a column, the line's last amount is taken.
        if (column.isEmpty())
            return Figure{line.amounts.back().value, {}};
        // When a matching line lacks the column, the search goes on to later lines instead of
        // giving up.
        for (const report::PrintedAmount &amount : line.amounts)
            if (amount.column.compare(column, Qt::CaseInsensitive) == 0)
                return Figure{amount.value, {}};
    }
    return std::nullopt;
}

// Printed captions used as case-sensitive prefixes. situacaoBudget lower-cases them to build its
// check captions.
const QString SituacaoReceita = QStringLiteral("Receita arrecadada");
const QString SituacaoDespesa = QStringLiteral("Despesa empenhada");
const QString SituacaoCaixa = QStringLiteral("Disponível de caixa");

// The report's revenue collected and expenditure committed (section 1, column Total) against
// another statement's figures of each side.
template <typename Other>
std::vector<IdentityCheck> situacaoBudget(const std::vector<PrintedLine> &situacao,
                                          const QString &statement, Other &&other)
{
    std::vector<IdentityCheck> checks;
    for (const Side &side : Sides) {
        // Decides whether the report's revenue caption or its expenditure caption is read for this
        // side.
        const bool receita = QLatin1String(side.name) == QLatin1String("receita");
        // The callable returns the other statement's caption and optional figure for the side.
        // pairChecks passes readers for Anexo 01 or the Balanço Orçamentário.
        const auto [caption, figure] = other(side);
        // The report's side is read from column A3 of its matching line; the other statement's
        // side comes from the callable.
        checks.push_back(
            compareFigures(QStringLiteral("Relatório Econômico-Financeiro × ") + statement
                               + QStringLiteral(": ") + QString::fromLatin1(side.name),
                           (receita ? SituacaoReceita : SituacaoDespesa).toLower()
                               + QStringLiteral(" do relatório"),
                           situacaoFigure(situacao, receita ? SituacaoReceita : SituacaoDespesa,
                                          QStringLiteral("A3")),
                           caption, figure));
    }
    return checks;
}

// The report's cash at the closing against the cash another statement prints.
IdentityCheck situacaoCash(const std::vector<PrintedLine> &situacao, const QString &statement,
                           const QString &caption, std::optional<Money> cash)
{
    // The report's cash is the last amount on its cash line. A missing cash figure on the other
    // side leaves the check not found.
    return compareFigures(QStringLiteral("Relatório Econômico-Financeiro × ") + statement
                              + QStringLiteral(": disponível de caixa"),
                          QStringLiteral("disponível de caixa do relatório"),
                          situacaoFigure(situacao, SituacaoCaixa), caption,
                          cash ? std::optional<Figure>(Figure{*cash, {}}) : std::nullopt);
}

// The amount of a column on the first line of a section of the economic-financial report (its
// heading begins with "3.", "4." …) whose caption begins with the text.
std::optional<Money> situacaoSectionAmount(const std::vector<PrintedLine> &situacao,
                                           const QString &section, const QString &caption,
                                           const QString &column)
{
    // Each group header of the report's own bands opens or closes the section, depending on
    // whether its caption starts with the section prefix. A detail line counts only between a
    // matching header and the next header. For "3.", a TOTAL line after a "3. …" header is taken,
    // but one after a "4. …" header is not.
    bool inSection = false;
    for (const PrintedLine &line : situacao) {
        if (!line.section.isEmpty())
            continue;
        if (line.band == PrintedLine::Band::GroupHeader) {
            inSection = line.caption.startsWith(section);
            continue;
        }
        if (!inSection || line.band != PrintedLine::Band::Detail
            || !line.caption.startsWith(caption))
            continue;
        for (const report::PrintedAmount &amount : line.amounts)
            if (amount.column.compare(column, Qt::CaseInsensitive) == 0)
                return amount.value;
    }
    return std::nullopt;
}

// Section-number prefixes of the headings, matched case-sensitively by situacaoSectionAmount.
const QString SituacaoPorGrupo = QStringLiteral("3.");
const QString SituacaoPorFuncao = QStringLiteral("4.");

// The authorised expenditure of the report's section 3 (by category and group, reserves
// included): its TOTAL, column Autorizada.
std::optional<Money> situacaoAutorizada(const std::vector<PrintedLine> &situacao,
                                        const QString &section)
{
    // Column A1 of the first TOTAL detail line in the section.
    return situacaoSectionAmount(situacao, section, QStringLiteral("TOTAL"), QStringLiteral("A1"));
}

// The report's authorised expenditure by group against Anexo 11's total authorised (its summary,
// "T O T A L O R C A M E N T A R I O", column TOTAL).
IdentityCheck situacaoWithAnexo11(const std::vector<PrintedLine> &situacao,
                                  const std::vector<PrintedLine> &anexo11)
{
    // Takes the last summary line of Anexo 11's own bands that starts with "T O T A L", in column
    // total.
    const std::optional<Money> autorizada = situacaoAutorizada(situacao, SituacaoPorGrupo);
    const std::optional<Money> total
        = find(anexo11, {QString(), PrintedLine::Band::Summary, QStringLiteral("T O T A L"),
                         QStringLiteral("total")});
    return compareFigures(
        QStringLiteral("Relatório Econômico-Financeiro × Anexo 11: despesa autorizada"),
        QStringLiteral("despesa autorizada do relatório (seção 3)"),
        autorizada ? std::optional<Figure>(Figure{*autorizada, {}}) : std::nullopt,
        QStringLiteral("total orçamentário do Anexo 11"),
        total ? std::optional<Figure>(Figure{*total, {}}) : std::nullopt);
}

// The cash for the next exercise of the Balanço Financeiro against the Balanço Patrimonial's.
IdentityCheck financeiroWithPatrimonial(const std::vector<PrintedLine> &financeiro,
                                        const std::vector<PrintedLine> &patrimonial)
{
    // Built directly rather than through compareFigures, so its captions carry no breakdown.
    IdentityCheck check;
    check.name = QStringLiteral("Balanço Financeiro × Balanço Patrimonial: saldo para o exercício "
                                "seguinte = disponível");
    check.leftCaption = QStringLiteral("saldo para o exercício seguinte");
    check.rightCaption = QStringLiteral("disponível do ativo");
    const QString valor = QStringLiteral("VALOR1");
    // findOutermost keeps the outermost group header, so nested headers with the same caption
    // prefix do not replace it.
    const std::optional<Money> saldo
        = findOutermost(financeiro, {QStringLiteral("SubPassivo"), PrintedLine::Band::GroupHeader,
                                     QStringLiteral("SALDO PARA O EXERC"), valor});
    const std::optional<Money> disponivel
        = findOutermost(patrimonial, {QStringLiteral("SubAtivo"), PrintedLine::Band::GroupHeader,
                                      QStringLiteral("DISPON"), valor});
    // Missing amounts leave default-constructed values; found tells text() not to compare them.
    check.found = saldo && disponivel;
    check.left = saldo.value_or(Money());
    check.right = disponivel.value_or(Money());
    return check;
}

// Both sides are read from the same statement with find(), so each is the last matching amount.
IdentityCheck compare(const std::vector<PrintedLine> &lines, const QString &name,
                      const QString &leftCaption, const AmountAt &left, const QString &rightCaption,
                      const AmountAt &right)
{
    IdentityCheck check;
    check.name = name;
    check.leftCaption = leftCaption;
    check.rightCaption = rightCaption;
    const std::optional<Money> l = find(lines, left);
    const std::optional<Money> r = find(lines, right);
    check.found = l && r;
    check.left = l.value_or(Money());
    check.right = r.value_or(Money());
    return check;
}

// A printed caption without its dot leaders ("Orçamentária . . . . ." → "Orçamentária").
QString withoutLeaders(const QString &caption)
{
    // Matches two or more dots, each with any whitespace before it. A run of leaders becomes one
    // space, and simplified() trims the result. A single period, as in "TRANSF.", stays.
    static const QRegularExpression leaders(QStringLiteral("(\\s*\\.){2,}"));
    return QString(caption).replace(leaders, QStringLiteral(" ")).simplified();
}

// The printed line and amount of a column of the balance analysis (its amounts are named as its
// figures: V13a, V44 …).
std::optional<std::pair<QString, Money>> analiseFigure(const std::vector<PrintedLine> &lines,
                                                       const QString &column)
{
    // The column name is compared exactly, with case, across every section and band, and the first
    // line that carries it wins.
    for (const PrintedLine &line : lines)
        for (const report::PrintedAmount &amount : line.amounts)
            if (amount.column == column)
                return std::pair(withoutLeaders(line.caption), amount.value);
    return std::nullopt;
}

// The balance analysis's budget revenue and expenditure ("RECEITA ORÇAMENTÁRIA", V3, and
// "DESPESA ORÇAMENTÁRIA", V4) against the Balanço Orçamentário's executed SOMA of each side,
// financial transfers between entities included, as the analysis counts them.
std::vector<IdentityCheck> analiseWithOrcamentario(const std::vector<PrintedLine> &analise,
                                                   const std::vector<PrintedLine> &orcamentario)
{
    std::vector<IdentityCheck> checks;
    // Index-paired with Sides: V3 with revenue and V4 with expenditure.
    const char *const columns[] = {"V3", "V4"};
    for (std::size_t i = 0; i < std::size(Sides); ++i) {
        const Side &side = Sides[i];
        const auto figure = analiseFigure(analise, QString::fromLatin1(columns[i]));
        // The SOMA is used as printed, with no transfers subtracted, unlike orcamentarioFigure().
        const std::optional<Money> soma
            = find(orcamentario, {QString::fromLatin1(side.section), PrintedLine::Band::Summary,
                                  QStringLiteral("SOMA"), QStringLiteral("EXECUCAO")});
        checks.push_back(compareFigures(
            QStringLiteral("Balanço e Análise × Balanço Orçamentário: ")
                + QString::fromLatin1(side.name),
            QString::fromLatin1(side.name) + QStringLiteral(" orçamentária da análise"),
            figure ? std::optional<Figure>(Figure{figure->second, {}}) : std::nullopt,
            QString::fromUtf8(side.orcamentarioCaption)
                + QStringLiteral(" (SOMA, com as transferências financeiras)"),
            soma ? std::optional<Figure>(Figure{*soma, {}}) : std::nullopt));
    }
    return checks;
}

// Every "!!!" line of the balance analysis refuses, with its caption and the two figures that
// disagree: the one the warning reports (the second source) and the one it contradicts. A
// warning line that only continues the one above it ("Confira restos a pagar …") joins it.
void analiseWarnings(const std::vector<PrintedLine> &lines, std::vector<IdentityCheck> &checks)
{
    struct Pair
    {
        const char *ownColumn;  // the amount the warning line prints; null: none
        const char *captionHas; // else the text that names the warning
        const char *left;
        const char *right; // null: the warning line's own amount
    };
    // byColumn compares the first amount's column exactly, with case, so "v33b" must match as
    // written. byCaption looks for the text anywhere in the caption, ignoring case.
    static const Pair pairs[] = {
        {"V13b", nullptr, "V13a", nullptr},         // 250000 against the cash for the next exercise
        {"V13c", nullptr, "V13a", nullptr},         // the bank accounts' cash against it
        {"V24B", nullptr, "V24", nullptr},          // 461000 or 451000 against the economic result
        {"v33b", nullptr, "V33", nullptr},          // 361101 or 351101 against the net worth
        {nullptr, "220000 c/ 141000", "V3", "V7"},  // budget revenue of both statements
        {nullptr, "210000 c/ 131000", "V4", "V11"}, // budget expenditure of both
        {nullptr, "situação financeira", "V44", "V51"}, // the confirmation
    };
    // Marks where this call's checks begin, so a continuation line never joins a check that
    // another function pushed earlier.
    const std::size_t first = checks.size();
    for (const PrintedLine &line : lines) {
        if (!line.caption.contains(QLatin1String("!!!")))
            continue;
        const Pair *pair = nullptr;
        // Every entry is tried, and the last one that matches is used.
        for (const Pair &p : pairs) {
            // A column match requires the line to print at least one amount.
            const bool byColumn = p.ownColumn && !line.amounts.empty()
                                  && line.amounts.front().column == QLatin1String(p.ownColumn);
            const bool byCaption
                = p.captionHas
                  && line.caption.contains(QString::fromUtf8(p.captionHas), Qt::CaseInsensitive);
            if (byColumn || byCaption)
                pair = &p;
        }
        const QString warning = withoutLeaders(line.caption);
        // A continuation line has no matching entry and no amount, and follows a warning from this
        // call; its text is appended with " / ". Such a line with no earlier warning becomes a
        // check of its own, with no figures.
        if (!pair && line.amounts.empty() && checks.size() > first) {
            checks.back().warning += QStringLiteral(" / ") + warning;
            continue;
        }
        IdentityCheck check;
        check.name = QStringLiteral("Balanço e Análise");
        check.warning = warning;
        // The left figure comes from the entry's left column. The right figure comes from the
        // entry's right column, or else from the warning line's first amount, captioned with the
        // warning text. If either figure is missing, both captions stay empty and only the warning
        // is shown.
        if (pair) {
            const auto left = analiseFigure(lines, QString::fromLatin1(pair->left));
            const auto right = pair->right
                                   ? analiseFigure(lines, QString::fromLatin1(pair->right))
                                   : std::optional(std::pair(warning, line.amounts.front().value));
            if (left && right) {
                std::tie(check.leftCaption, check.left) = *left;
                std::tie(check.rightCaption, check.right) = *right;
            }
        } else if (!line.amounts.empty()) {
            check.rightCaption = warning;
            check.right = line.amounts.front().value;
        }
        checks.push_back(check);
    }
}

// The programme statements print the commitments of a code without a register (or of a
// project/activity they cannot classify) on a line of their own named "SEM CLASSIFICAÇÃO", so
// that their totals stay whole: one warning names those codes.
void unregisteredCodes(const QString &statement, const std::vector<PrintedLine> &lines,
                       std::vector<IdentityCheck> &checks)
{
    // The code is the caption text before the mark, trimmed, so "0123 SEM CLASSIFICAÇÃO" gives
    // "0123". A caption that starts with the mark gives an empty code, which is skipped. Each code
    // is listed once, in order of first appearance.
    const QString mark = QStringLiteral("SEM CLASSIFICAÇÃO");
    QStringList codes;
    for (const PrintedLine &line : lines) {
        const qsizetype at = line.caption.indexOf(mark);
        if (at < 0)
            continue;
        const QString code = line.caption.left(at).trimmed();
        if (!code.isEmpty() && !codes.contains(code))
            codes.append(code);
    }
    // When no code is found, no check is added at all.
    if (codes.isEmpty())
        return;
    IdentityCheck check;
    check.name = statement;
    check.warning = QStringLiteral("códigos sem cadastro, impressos como SEM CLASSIFICAÇÃO: ")
                    + codes.join(QStringLiteral(", "));
    checks.push_back(check);
}

} // namespace

QString IdentityCheck::text() const
{
    // Checked in this order: a not-found check with a reason, then a not-found check with no
    // reason, then a warning, then the comparison of the two figures.
    if (!found && !notMadeReason.isEmpty())
        return QStringLiteral("NÃO CONFERIDO %1: %2").arg(name, notMadeReason);
    if (!found)
        return QStringLiteral("NÃO CONFERIDO %1: valor não impresso (%2 = %3)")
            .arg(name, leftCaption, rightCaption);
    // A found check that carries a warning always reads FALHA, whatever its figures.
    if (!warning.isEmpty())
        return QStringLiteral("FALHA %1: %2").arg(name, warningFigures());
    const QString figures
        = QStringLiteral("%1 %2 = %3 %4")
              .arg(leftCaption, amountText(left), rightCaption, amountText(right));
    // passed() decides between OK and FALHA; a failure also prints difference().
    if (passed())
        return QStringLiteral("OK %1: %2").arg(name, figures);
    return QStringLiteral("FALHA %1: %2 (diferença %3)")
        .arg(name, figures, amountText(difference()));
}

QString IdentityCheck::warningFigures() const
{
    QStringList figures;
    // Each side is listed only when it has a caption. A right caption equal to the warning text
    // (the warning line's own amount) prints only the amount, so the text is not repeated.
    if (!leftCaption.isEmpty())
        figures << leftCaption + QLatin1Char(' ') + amountText(left);
    if (!rightCaption.isEmpty())
        figures << (rightCaption == warning ? amountText(right)
                                            : rightCaption + QLatin1Char(' ') + amountText(right));
    if (figures.isEmpty())
        return warning;
    return warning + QStringLiteral(": ") + figures.join(QStringLiteral("; "));
}

QString failedChecksText(const std::vector<IdentityCheck> &checks)
{
    QStringList failed;
    // Lists only the checks whose refuses() is true, joined with "; ". The result is empty when
    // none refuse.
    for (const IdentityCheck &c : checks)
        if (c.refuses())
            failed.append(
                !c.warning.isEmpty()
                    ? QStringLiteral("%1: %2").arg(c.name, c.warningFigures())
                    : QStringLiteral("%1: diferença %2").arg(c.name, amountText(c.difference())));
    return failed.join(QStringLiteral("; "));
}

const std::vector<StatementPair> &statementPairs()
{
    // Each pair is (first, second), passed to pairChecks in that order. pairChecks branches on the
    // codes in exactly this order, so a pair with its codes swapped yields no checks.
    static const std::vector<StatementPair> pairs{
        {QStringLiteral("BAL_ANX01"), QStringLiteral("BAL_ANX12")},
        {QStringLiteral("BAL_ANX13"), QStringLiteral("BAL_ANX14")},
        {QStringLiteral("BAL_SITUACAO"), QStringLiteral("BAL_ANX01")},
        {QStringLiteral("BAL_SITUACAO"), QStringLiteral("BAL_ANX12")},
        {QStringLiteral("BAL_SITUACAO"), QStringLiteral("BAL_ANX13")},
        {QStringLiteral("BAL_SITUACAO"), QStringLiteral("BAL_ANX14")},
        {QStringLiteral("BAL_SITUACAO"), QStringLiteral("BAL_ANX11")},
        {QStringLiteral("BAL_ANX19"), QStringLiteral("BAL_ANX12")},
    };
    return pairs;
}

std::vector<IdentityCheck> pairChecks(const StatementPair &pair,
                                      const std::vector<PrintedLine> &first,
                                      const std::vector<PrintedLine> &second)
{
    // Exact code matches. ANX01 with ANX12 gives two checks, ANX13 with ANX14 gives one, and ANX19
    // with ANX12 gives two.
    if (pair.first == QLatin1String("BAL_ANX01") && pair.second == QLatin1String("BAL_ANX12"))
        return anexo01WithOrcamentario(first, second);
    if (pair.first == QLatin1String("BAL_ANX13") && pair.second == QLatin1String("BAL_ANX14"))
        return {financeiroWithPatrimonial(first, second)};
    if (pair.first == QLatin1String("BAL_ANX19") && pair.second == QLatin1String("BAL_ANX12"))
        return analiseWithOrcamentario(first, second);
    // Any other first code yields no checks.
    if (pair.first != QLatin1String("BAL_SITUACAO"))
        return {};
    // The lambdas capture `second` by reference and are called within situacaoBudget.
    if (pair.second == QLatin1String("BAL_ANX01"))
        return situacaoBudget(first, QStringLiteral("Anexo 01"), [&](const Side &side) {
            return std::pair(QString::fromUtf8(side.anexoCaption), anexo01Figure(second, side));
        });
    if (pair.second == QLatin1String("BAL_ANX12"))
        return situacaoBudget(first, QStringLiteral("Balanço Orçamentário"), [&](const Side &side) {
            return std::pair(QString::fromUtf8(side.orcamentarioCaption),
                             orcamentarioFigure(second, side));
        });
    if (pair.second == QLatin1String("BAL_ANX11"))
        return {situacaoWithAnexo11(first, second)};
    const QString valor = QStringLiteral("VALOR1");
    // The same outermost read as financeiroWithPatrimonial, compared here against the report's
    // cash.
    if (pair.second == QLatin1String("BAL_ANX13"))
        return {situacaoCash(
            first, QStringLiteral("Balanço Financeiro"),
            QStringLiteral("saldo para o exercício seguinte"),
            findOutermost(second, {QStringLiteral("SubPassivo"), PrintedLine::Band::GroupHeader,
                                   QStringLiteral("SALDO PARA O EXERC"), valor}))};
    if (pair.second == QLatin1String("BAL_ANX14"))
        return {situacaoCash(
            first, QStringLiteral("Balanço Patrimonial"), QStringLiteral("disponível do ativo"),
            findOutermost(second, {QStringLiteral("SubAtivo"), PrintedLine::Band::GroupHeader,
                                   QStringLiteral("DISPON"), valor}))};
    // An unlisted second code yields no checks.
    return {};
}

std::vector<IdentityCheck> identityChecks(const QString &code,
                                          const std::vector<PrintedLine> &lines)
{
    using Band = PrintedLine::Band;
    std::vector<IdentityCheck> checks;
    // Statement codes are tested independently; a code that no branch names yields an empty
    // vector.
    if (code == QLatin1String("BAL_ANX01")) {
        checks.push_back(compare(lines, QStringLiteral("Anexo 01: receita = despesa"),
                                 QStringLiteral("receita"),
                                 {QStringLiteral("SubAtivo"), Band::Summary,
                                  QStringLiteral("TOTAL"), QStringLiteral("EXECUCAO")},
                                 QStringLiteral("despesa"),
                                 {QStringLiteral("SubPassivo"), Band::Summary,
                                  QStringLiteral("TOTAL"), QStringLiteral("EXECUCAO")}));
    }
    if (code == QLatin1String("BAL_ANX12")) {
        // An empty section and an empty caption prefix let any summary line of the report's own
        // bands match, so find() returns the last amount printed in that column.
        const auto total = [](const char *name) {
            return AmountAt{QString(), Band::Summary, QString(), QString::fromLatin1(name)};
        };
        checks.push_back(compare(lines, QStringLiteral("Balanço Orçamentário: previsão = fixação"),
                                 QStringLiteral("RPTOTAL"), total("RPTOTAL"),
                                 QStringLiteral("DPTOTAL"), total("DPTOTAL")));
        checks.push_back(compare(lines,
                                 QStringLiteral("Balanço Orçamentário: receita executada = "
                                                "despesa executada"),
                                 QStringLiteral("RETOTAL"), total("RETOTAL"),
                                 QStringLiteral("DETOTAL"), total("DETOTAL")));
    }
    // Both sides of a two-sided statement: each side's total line.
    const auto sides = [&](const QString &name, Band band, const QString &leftCaption,
                           const QString &leftColumn, const QString &rightCaption,
                           const QString &rightColumn) {
        // The left side is read from SubAtivo and the right from SubPassivo, captioned "ativo" and
        // "passivo".
        checks.push_back(compare(lines, name, QStringLiteral("ativo"),
                                 {QStringLiteral("SubAtivo"), band, leftCaption, leftColumn},
                                 QStringLiteral("passivo"),
                                 {QStringLiteral("SubPassivo"), band, rightCaption, rightColumn}));
    };
    const QString total = QStringLiteral("TOTAL");
    const QString valor = QStringLiteral("VALOR1");
    if (code == QLatin1String("BAL_ANX13"))
        sides(QStringLiteral("Balanço Financeiro: receitas e saldo anterior = despesas e saldo "
                             "para o exercício seguinte"),
              Band::Summary, total, valor, total, valor);
    if (code == QLatin1String("BAL_ANX14")) {
        // Two checks on group-footer lines: the real sums first, then TOTAL GERAL.
        sides(QStringLiteral("Balanço Patrimonial: ativo real = passivo real + saldo patrimonial"),
              Band::GroupFooter, QStringLiteral("SOMA DO ATIVO REAL"),
              QStringLiteral("TotalSecaoAtivo"),
              QStringLiteral("SOMA DO PASSIVO REAL + SALDO PATRIMONIAL"),
              QStringLiteral("TotalSecaoPassivo"));
        sides(QStringLiteral("Balanço Patrimonial: ativo = passivo"), Band::GroupFooter,
              QStringLiteral("TOTAL GERAL"), QStringLiteral("TotalSecaoAtivo"),
              QStringLiteral("TOTAL GERAL"), QStringLiteral("TotalSecaoPassivo"));
    }
    if (code == QLatin1String("BAL_ANX15"))
        sides(QStringLiteral("Demonstração das Variações Patrimoniais: variações ativas = "
                             "variações passivas"),
              Band::Summary, total, valor, total, valor);
    // Anexo 19's checks come only from its "!!!" lines, so it has none when no such line is
    // printed.
    if (code == QLatin1String("BAL_ANX19"))
        analiseWarnings(lines, checks);
    if (code == QLatin1String("BAL_SITUACAO")) {
        // The same TOTAL in column A1 is read from sections 3 and 4 and compared.
        const std::optional<Money> porGrupo = situacaoAutorizada(lines, SituacaoPorGrupo);
        const std::optional<Money> porFuncao = situacaoAutorizada(lines, SituacaoPorFuncao);
        IdentityCheck check;
        check.name = QStringLiteral("Relatório Econômico-Financeiro: despesa autorizada por grupo "
                                    "= por função");
        check.leftCaption = QStringLiteral("TOTAL autorizado da seção 3");
        check.rightCaption = QStringLiteral("TOTAL autorizado da seção 4");
        check.found = porGrupo && porFuncao;
        check.left = porGrupo.value_or(Money());
        check.right = porFuncao.value_or(Money());
        checks.push_back(check);
    }
    // Matches BAL_ANX06, BAL_ANX07 and BAL_ANX08; the check is named "Anexo 06" and so on.
    for (const char *programme : {"06", "07", "08"})
        if (code == QStringLiteral("BAL_ANX") + QLatin1String(programme))
            unregisteredCodes(QStringLiteral("Anexo ") + QLatin1String(programme), lines, checks);
    return checks;
}

} // namespace tessela::runs

#include "identitychecks.h"

#include "numberformat.h"

#include <QStringList>

#include <optional>

namespace tessela::runs {

namespace {

using report::PrintedLine;

QString amountText(Money value)
{
    static const NumberFormat format(u"#,0.00;-#,0.00");
    return format.format(value);
}

// Where a printed amount is found: the sub-report (empty: the report's own bands), the band,
// the start of the line's caption and the column; the last such amount printed.
struct AmountAt
{
    QString section;
    PrintedLine::Band band;
    QString captionStart;
    QString column;
};

std::optional<Money> find(const std::vector<PrintedLine> &lines, const AmountAt &at)
{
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

} // namespace

QString IdentityCheck::text() const
{
    if (!found)
        return QStringLiteral("NÃO CONFERIDO %1: valor não impresso (%2 = %3)")
            .arg(name, leftCaption, rightCaption);
    if (!warning.isEmpty())
        return QStringLiteral("FALHA %1: %2").arg(name, warning);
    const QString figures
        = QStringLiteral("%1 %2 = %3 %4")
              .arg(leftCaption, amountText(left), rightCaption, amountText(right));
    if (passed())
        return QStringLiteral("OK %1: %2").arg(name, figures);
    return QStringLiteral("FALHA %1: %2 (diferença %3)")
        .arg(name, figures, amountText(difference()));
}

QString failedChecksText(const std::vector<IdentityCheck> &checks)
{
    QStringList failed;
    for (const IdentityCheck &c : checks)
        if (c.refuses())
            failed.append(
                !c.warning.isEmpty()
                    ? QStringLiteral("%1: %2").arg(c.name, c.warning)
                    : QStringLiteral("%1: diferença %2").arg(c.name, amountText(c.difference())));
    return failed.join(QStringLiteral("; "));
}

std::vector<IdentityCheck> identityChecks(const QString &code,
                                          const std::vector<PrintedLine> &lines)
{
    using Band = PrintedLine::Band;
    std::vector<IdentityCheck> checks;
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
    if (code == QLatin1String("BAL_ANX19"))
        for (const PrintedLine &line : lines)
            if (line.caption.contains(QLatin1String("!!!"))) {
                IdentityCheck check;
                check.name = QStringLiteral("Balanço e Análise");
                check.warning = line.caption;
                if (!line.amounts.empty())
                    check.left = line.amounts.front().value;
                checks.push_back(check);
            }
    return checks;
}

} // namespace tessela::runs

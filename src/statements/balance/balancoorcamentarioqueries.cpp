// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancoorcamentarioqueries.h"

#include "ledgerqueries.h"

namespace tessela::balance {

namespace {

// The select list shared by both sides. N1 is the line's sub-group, NOME1 its title.
const QString LineColumns = QStringLiteral(
    "SELECT SUBSTRING(B.BALCO FROM 1 FOR 4) AS N1, H.TITCO AS NOME1, B.BALCO AS N2, "
    "B.TITCO AS NOME2, ");

const QString HeadingJoin
    = QStringLiteral("LEFT JOIN CONPLA H ON H.BALCO = SUBSTRING(B.BALCO FROM 1 FOR 4) || '00' ");

} // namespace

StatementQuery receitaQuery(bool excluirTransferencias)
{
    // The forecast row is paired by suffix as "111" plus characters 4–6: for example, 141301 is
    // paired with 111301. Heading rows (characters 5–6 "00") stay in the result for grouping but
    // carry zero in PREVISAO and EXECUCAO. A line is kept when its own balance is not zero, or
    // when any "111" account with the same non-"000" suffix has a balance.
    QString text
        = LineColumns
          + QStringLiteral(
              "CASE WHEN SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' AND P.BALCO IS NOT NULL "
              "THEN COALESCE(P.DEBIT, 0) - COALESCE(P.CREDIT, 0) ELSE 0 END AS PREVISAO, "
              "CASE WHEN SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
              "THEN COALESCE(B.CREDIT, 0) - COALESCE(B.DEBIT, 0) ELSE 0 END AS EXECUCAO "
              "FROM CONPLA B ")
          + HeadingJoin
          + QStringLiteral(
              "LEFT JOIN CONPLA P ON P.BALCO = '111' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "WHERE B.BALCO STARTING WITH '141' AND SUBSTRING(B.BALCO FROM 4 FOR 3) <> '000' "
              "AND (B.SALDO <> 0 OR EXISTS (SELECT 1 FROM CONPLA C WHERE C.BALCO STARTING WITH "
              "'111' "
              "AND SUBSTRING(C.BALCO FROM 4 FOR 3) = SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "AND SUBSTRING(C.BALCO FROM 4 FOR 3) <> '000' AND C.SALDO <> 0)) ");
    // The exclusion is appended after the WHERE conditions and before ORDER BY is added below, so
    // it must stay ahead of that concatenation.
    if (excluirTransferencias)
        text += QStringLiteral("AND SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('1413', '1414') ");
    return {text + QStringLiteral("ORDER BY B.BALCO"), {}};
}

// Unlike the revenue side, heading rows are dropped in WHERE rather than zeroed, and execution is
// not conditioned on the level. The fixation is paired as "121" plus characters 4–6.
StatementQuery despesaQuery(bool excluirTransferencias)
{
    QString text
        = LineColumns
          + QStringLiteral(
              "CASE WHEN F.BALCO IS NOT NULL THEN COALESCE(F.CREDIT, 0) - COALESCE(F.DEBIT, 0) "
              "ELSE 0 END AS PREVISAO, "
              "COALESCE(B.DEBIT, 0) - COALESCE(B.CREDIT, 0) AS EXECUCAO "
              "FROM CONPLA B ")
          + HeadingJoin
          + QStringLiteral(
              "LEFT JOIN CONPLA F ON F.BALCO = '121' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "WHERE B.BALCO STARTING WITH '131' AND SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
              // Any account of the chart with a balance keeps the item, as the closing left it.
              "AND (B.SALDO <> 0 OR EXISTS (SELECT 1 FROM CONPLA C "
              "WHERE SUBSTRING(C.BALCO FROM 4 FOR 3) = SUBSTRING(B.BALCO FROM 4 FOR 3) "
              "AND C.SALDO <> 0)) ");
    // The filter is appended at the same point as on the revenue side, after the balance test and
    // before ORDER BY.
    if (excluirTransferencias)
        text += QStringLiteral("AND SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('1312', '1313') ");
    return {text + QStringLiteral("ORDER BY B.BALCO"), {}};
}

// The forecast filter is spliced between the join condition and GROUP BY, so it must bring its own
// leading AND.
StatementQuery alteracoesQuery(const QString &filtroPrevisao)
{
    // Grouped by the first two characters of the revenue code; the key is made in memory.
    return {QStringLiteral("SELECT SUBSTRING(RECDIS.CODRE FROM 1 FOR 2) AS CODRE, "
                           "SUM(RECALP.VALOR) AS VALOR FROM RECALP, RECDIS "
                           "WHERE RECDIS.FICHA = RECALP.FICHA")
                + filtroPrevisao + QStringLiteral(" GROUP BY 1"),
            {}};
}

// Each trace reuses the ledger query with the sign its printed column uses, so the traced rows add
// up in the same direction as the amount shown.
StatementQuery tracePrevisaoQuery(const QString &account111, const QString &closingClause)
{
    return ledgerEntriesQuery(account111, LedgerAmount::DebitMinusCredit, closingClause);
}

StatementQuery traceReceitaExecutadaQuery(const QString &account141, const QString &closingClause)
{
    return ledgerEntriesQuery(account141, LedgerAmount::CreditMinusDebit, closingClause);
}

StatementQuery traceFixacaoQuery(const QString &account121, const QString &closingClause)
{
    return ledgerEntriesQuery(account121, LedgerAmount::CreditMinusDebit, closingClause);
}

StatementQuery traceDespesaExecutadaQuery(const QString &account131, const QString &closingClause)
{
    return ledgerEntriesQuery(account131, LedgerAmount::DebitMinusCredit, closingClause);
}

std::optional<StatementQuery> traceAlteracoesQuery(const QString &filtroPrevisao,
                                                   const QString &suffix)
{
    // Only three-character suffixes with "0" in the middle map to alteration keys. For example,
    // "302" traces revenue codes beginning "3" then "2", while "312" or "30" give no query.
    if (suffix.size() != 3 || suffix[1] != QLatin1Char('0'))
        return std::nullopt;
    StatementQuery query;
    query.text = QStringLiteral("SELECT RECALP.PKRECALP AS NUMERO, RECALP.DTLAN AS DATA, "
                                "RECDIS.CODRE AS CONTA, "
                                "'ALTERAÇÃO DA PREVISÃO - FICHA ' || RECDIS.FICHA AS HISTORICO, "
                                "RECALP.VALOR AS VALOR FROM RECALP, RECDIS "
                                "WHERE RECDIS.FICHA = RECALP.FICHA")
                 + filtroPrevisao
                 + QStringLiteral(" AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 1) = ? "
                                  "AND SUBSTRING(RECDIS.CODRE FROM 2 FOR 1) = ? "
                                  "ORDER BY RECALP.DTLAN, RECALP.PKRECALP");
    // Bound in order to the two placeholders: the first and third characters of the suffix.
    query.params = {suffix.mid(0, 1), suffix.mid(2, 1)};
    return query;
}

// The expenditure query is second without the updated forecast and third with it, so its position
// depends on options.atualizada.
QList<StatementQuery> balancoQueries(const BalancoOptions &options)
{
    QList<StatementQuery> queries{receitaQuery(options.excluirTransferencias)};
    if (options.atualizada)
        queries.append(alteracoesQuery(options.filtroPrevisao));
    queries.append(despesaQuery(options.excluirTransferencias));
    return queries;
}

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo12queries.h"

#include "ledgerqueries.h"

namespace tessela::balance {

// The text matches anexo12ReceitaSql in anexo12lines.cpp. The empty second member means no
// parameters are bound.
StatementQuery anexo12ReceitaQuery()
{
    return {
        QStringLiteral(
            "SELECT B.BALCO, B.TITCO, SUBSTRING(B.BALCO FROM 4 FOR 3) AS LIGA, "
            // The forecast column takes the debit of the "111" account alone.
            "CASE WHEN P.BALCO IS NOT NULL AND SUBSTRING(P.BALCO FROM 5 FOR 2) <> '00' "
            "THEN COALESCE(P.DEBIT, 0) ELSE 0 END AS PREV, "
            "CASE WHEN SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
            "THEN COALESCE(B.CREDIT, 0) - COALESCE(B.DEBIT, 0) ELSE 0 END AS EXEC "
            "FROM CONPLA B "
            "LEFT JOIN CONPLA P ON P.BALCO = '111' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
            "WHERE B.BALCO STARTING WITH '141' AND SUBSTRING(B.BALCO FROM 4 FOR 3) <> '000' "
            "AND (B.SALDO <> 0 OR EXISTS (SELECT 1 FROM CONPLA C WHERE C.BALCO STARTING WITH '111' "
            "AND SUBSTRING(C.BALCO FROM 4 FOR 3) = SUBSTRING(B.BALCO FROM 4 FOR 3) "
            "AND SUBSTRING(C.BALCO FROM 4 FOR 3) <> '000' AND C.SALDO <> 0)) "
            "ORDER BY B.BALCO"),
        {}};
}

// The text matches anexo12DespesaSql. Headings are excluded here, so every returned line is an
// account line.
StatementQuery anexo12DespesaQuery()
{
    return {QStringLiteral(
                "SELECT B.BALCO, B.TITCO, SUBSTRING(B.BALCO FROM 4 FOR 3) AS LIGA, "
                "CASE WHEN F.BALCO IS NOT NULL THEN COALESCE(F.CREDIT, 0) - COALESCE(F.DEBIT, 0) "
                "ELSE 0 END AS TOTALPREV, "
                "COALESCE(B.DEBIT, 0) - COALESCE(B.CREDIT, 0) AS TOTALEXEC "
                "FROM CONPLA B "
                "LEFT JOIN CONPLA F ON F.BALCO = '121' || SUBSTRING(B.BALCO FROM 4 FOR 3) "
                "WHERE B.BALCO STARTING WITH '131' AND SUBSTRING(B.BALCO FROM 4 FOR 3) <> '000' "
                "AND SUBSTRING(B.BALCO FROM 5 FOR 2) <> '00' "
                "ORDER BY B.BALCO"),
            {}};
}

// Only four accounts are selected. A missing one yields no row rather than a zero row.
StatementQuery anexo12FechamentoQuery()
{
    return {
        QStringLiteral(
            "SELECT BALCO, COALESCE(DEBIT, 0) AS DEBIT, COALESCE(CREDIT, 0) AS CREDIT FROM CONPLA "
            "WHERE BALCO IN ('112101', '142101', '122101', '132101')"),
        {}};
}

// The debit alone, as in the PREV column, which reads P.DEBIT without the credit.
StatementQuery anexo12PrevisaoTrace(const QString &account111, const QString &closingClause)
{
    return ledgerEntriesQuery(account111, LedgerAmount::DebitOnly, closingClause);
}

// Credit − debit, matching the revenue EXEC column.
StatementQuery anexo12ReceitaTrace(const QString &account141, const QString &closingClause)
{
    return ledgerEntriesQuery(account141, LedgerAmount::CreditMinusDebit, closingClause);
}

// Credit − debit, matching the TOTALPREV column of the paired "121" account.
StatementQuery anexo12FixacaoTrace(const QString &account121, const QString &closingClause)
{
    return ledgerEntriesQuery(account121, LedgerAmount::CreditMinusDebit, closingClause);
}

// Debit − credit, matching the TOTALEXEC column.
StatementQuery anexo12DespesaTrace(const QString &account131, const QString &closingClause)
{
    return ledgerEntriesQuery(account131, LedgerAmount::DebitMinusCredit, closingClause);
}

// Only 112101 and 132101 are read as debit − credit. 142101, 122101 and any other account fall to
// credit − debit, the same signs computeAnexo12 applies.
StatementQuery anexo12FechamentoTrace(const QString &account, const QString &closingClause)
{
    // The deficit of the forecast and the surplus of the execution are debit − credit.
    const bool debit = account == QLatin1String("112101") || account == QLatin1String("132101");
    return ledgerEntriesQuery(
        account, debit ? LedgerAmount::DebitMinusCredit : LedgerAmount::CreditMinusDebit,
        closingClause);
}

// Order: revenue, expenditure, balancing accounts.
QList<StatementQuery> anexo12Queries()
{
    return {anexo12ReceitaQuery(), anexo12DespesaQuery(), anexo12FechamentoQuery()};
}

} // namespace tessela::balance

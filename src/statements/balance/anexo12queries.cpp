#include "anexo12queries.h"

namespace tessela::balance {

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

StatementQuery anexo12FechamentoQuery()
{
    return {
        QStringLiteral(
            "SELECT BALCO, COALESCE(DEBIT, 0) AS DEBIT, COALESCE(CREDIT, 0) AS CREDIT FROM CONPLA "
            "WHERE BALCO IN ('112101', '142101', '122101', '132101')"),
        {}};
}

QList<StatementQuery> anexo12Queries()
{
    return {anexo12ReceitaQuery(), anexo12DespesaQuery(), anexo12FechamentoQuery()};
}

} // namespace tessela::balance

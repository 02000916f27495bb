// SPDX-License-Identifier: GPL-3.0-or-later

#include "situacaoqueries.h"

namespace tessela::situacao {

StatementQuery niveisReceitaQuery()
{
    return {QStringLiteral("SELECT CODRE, NIVEL FROM RECTAB WHERE NIVEL IN (1, 2)"), {}};
}

StatementQuery pagamentosQuery(QDate inicio, QDate fim, const QString &VarFILTROD)
{
    StatementQuery query;
    // The run's VarFILTROD is spliced in between the period condition and GROUP BY, so it must be
    // empty or a condition fragment that begins with its own connective (" AND …").
    query.text = QStringLiteral("SELECT E.CATEGORIA AS CATEGORIA, E.GRUPO AS GRUPO, "
                                "DESDIS.FUNCAO AS FUNCAO, "
                                "CAST(SUM(P.VAPAG) AS NUMERIC(18,2)) AS PAGO "
                                "FROM DESPAG P "
                                "INNER JOIN DESPES E ON E.PKEMP = P.PKEMP "
                                "INNER JOIN DESDIS ON DESDIS.FICHA = E.FICHA "
                                "WHERE DESDIS.EXTRA = 'N' AND E.CATEGORIA <> '9' "
                                "AND P.DTPAG BETWEEN ? AND ?")
                 + VarFILTROD + QStringLiteral(" GROUP BY 1, 2, 3");
    // The values bind to the two placeholders in order: `inicio` to the first ?, `fim` to the
    // second.
    query.params = {inicio, fim};
    return query;
}

StatementQuery funcoesDasFichasQuery(const QString &VarFILTROD)
{
    // Built as {text, params}: there are no placeholders, so the bound list stays empty and only
    // VarFILTROD narrows the lines.
    return {QStringLiteral("SELECT DESDIS.FICHA AS FICHA, DESDIS.FUNCAO AS FUNCAO FROM DESDIS "
                           "WHERE DESDIS.EXTRA = 'N'")
                + VarFILTROD,
            {}};
}

StatementQuery restosAnterioresQuery(QDate inicio, QDate fim, const QString &VarFILTROD)
{
    StatementQuery query;
    // UNION ALL keeps equal rows from both branches. Plain UNION would merge two payments of the
    // same amount on the same RPROC and undercount. The CAST(0 …) columns give both branches the
    // same column types, and the second branch reports the annulment's VADEM negated as its
    // CANCELADO.
    query.text = QStringLiteral("SELECT R.RPROC, CAST(SUM(R.PAGO) AS NUMERIC(18,2)) AS PAGO, "
                                "CAST(SUM(R.CANCELADO) AS NUMERIC(18,2)) AS CANCELADO FROM ("
                                "SELECT DESDIS.RPROC AS RPROC, P.VAPAG AS PAGO, "
                                "CAST(0 AS NUMERIC(18,2)) AS CANCELADO "
                                "FROM DESPAG P "
                                "INNER JOIN DESPES E ON E.PKEMP = P.PKEMP "
                                "INNER JOIN DESDIS ON DESDIS.FICHA = E.FICHA "
                                "WHERE DESDIS.EXTRA = 'S' AND P.DTPAG BETWEEN ? AND ?")
                 + VarFILTROD
                 + QStringLiteral(" UNION ALL "
                                  "SELECT DESDIS.RPROC, CAST(0 AS NUMERIC(18,2)), -E.VADEM "
                                  "FROM DESPES E "
                                  "INNER JOIN DESDIS ON DESDIS.FICHA = E.FICHA "
                                  "WHERE DESDIS.EXTRA = 'S' AND E.PKEMPA IS NOT NULL "
                                  "AND E.DATAE BETWEEN ? AND ?")
                 + VarFILTROD + QStringLiteral(") R GROUP BY 1");
    // Each branch has its own BETWEEN, so the period is bound twice, in placeholder order:
    // payments first, then annulments. VarFILTROD is likewise appended once per branch.
    query.params = {inicio, fim, inicio, fim};
    return query;
}

StatementQuery chavesDoEscopoQuery(const QString &clause)
{
    // UNION and DISTINCT together leave each key once, and a null EMPRESA is read as 0. `clause`
    // applies to the outer alias A, so it may name only A's three columns.
    return {QStringLiteral("SELECT DISTINCT COALESCE(A.EMPRESA, 0) AS EMPRESA, A.VINGRUPO, "
                           "A.VINCODIGO FROM ("
                           "SELECT EMPRESA, VINGRUPO, VINCODIGO FROM DESCON UNION "
                           "SELECT EMPRESA, VINGRUPO, VINCODIGO FROM DESDIS UNION "
                           "SELECT EMPRESA, VINGRUPO, VINCODIGO FROM FRESPA) A")
                + clause,
            {}};
}

StatementQuery gruposQuery()
{
    return {QStringLiteral("SELECT GRUPO, NOME FROM TABGRUPO"), {}};
}

StatementQuery frespaQuery()
{
    // COUNT(*) always returns exactly one row, 0 when FRESPA is empty.
    return {QStringLiteral("SELECT COUNT(*) AS LINHAS FROM FRESPA"), {}};
}

} // namespace tessela::situacao

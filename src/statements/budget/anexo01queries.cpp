// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo01queries.h"

namespace tessela::budget {

namespace {

// Current revenue: the level-1 code begins with 1 or 7 (intra-budgetary current revenue), or the
// line is a deduction of current revenue (9_1, 95, 97). The category and its heading test the same
// codes, and none of them needs a level-3 heading: a current revenue or a deduction of one whose
// heading has no level 3 (Receita de Servicos, 1600) would otherwise be filed as capital revenue.
// The deduction is read from the line's own code (N7), which always carries its first digits.
const QString CategoriaReceita = QStringLiteral(
    "CASE WHEN (A.N1 LIKE '1%') OR (A.N1 LIKE '7%') OR (A.N7 LIKE '9_1%') OR (A.N7 LIKE '95%') "
    "OR (A.N7 LIKE '97%') THEN 1 ELSE 2 END");
// Repeats the test of CategoriaReceita exactly, so NOME1 always names the category its row is
// filed under; VARCHAR(19) holds the longer of the two texts.
const QString NomeCategoriaReceita = QStringLiteral(
    "CASE WHEN (A.N1 LIKE '1%') OR (A.N1 LIKE '7%') OR (A.N7 LIKE '9_1%') OR (A.N7 LIKE '95%') "
    "OR (A.N7 LIKE '97%') THEN CAST('RECEITAS CORRENTES' AS VARCHAR(19)) "
    "ELSE CAST('RECEITAS DE CAPITAL' AS VARCHAR(19)) END");

} // namespace

// VarFILTROR is appended right after "WHERE RECDIS.FICHA > 0", so it must be empty or start with a
// conjunction such as " AND ...".
StatementQuery queryAtivo(int exercise, QDate dataFim, const QString &VarFILTROR)
{
    StatementQuery query;
    // GROUP BY 1, 2, 3, 4 refers to CATEGORIA, NOME1, GRUPO and NOME2 by position, so ATUAL is
    // summed once per printed line; GRUPO falls back to N7's first two characters when N2 is null.
    query.text = QStringLiteral("SELECT DISTINCT ") + CategoriaReceita
                 + QStringLiteral(" AS CATEGORIA, ") + NomeCategoriaReceita
                 + QStringLiteral(
                     " AS NOME1, "
                     "CAST(SUBSTRING(COALESCE(A.N2, A.N7) FROM 1 FOR 2) AS VARCHAR(80)) AS GRUPO, "
                     "A.NOME2 AS NOME2, "
                     "CAST(SUM(A.ATUAL) AS DOUBLE PRECISION) AS EXECUCAO "
                     "FROM RECEITA_NIVEL(?, ?) A "
                     "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA "
                     "WHERE RECDIS.FICHA > 0")
                 + VarFILTROR + QStringLiteral(" GROUP BY 1, 2, 3, 4");
    // Bound to the two placeholders of RECEITA_NIVEL(?, ?): the exercise's 1 January, then
    // dataFim.
    query.params = {QDate(exercise, 1, 1), dataFim};
    return query;
}

// The only bound value is the upper limit on DATAE; there is no lower date, so every commitment up
// to dataFim counts.
StatementQuery queryPassivo(QDate dataFim, const QString &VarFILTROD)
{
    StatementQuery query;
    // Any CATEGORIA other than '3' is labelled capital; the inner joins drop rows whose category
    // or group has no row in TABCATEGORIA or TABGRUPO, and TABGRUPO supplies NOME2.
    query.text = QStringLiteral(
                     "SELECT A.CATEGORIA AS CATEGORIA, "
                     "CASE WHEN A.CATEGORIA = '3' THEN CAST('DESPESAS CORRENTES' AS VARCHAR(60)) "
                     "ELSE CAST('DESPESAS DE CAPITAL' AS VARCHAR(60)) END AS NOME1, "
                     "A.GRUPO AS GRUPO, G.NOME AS NOME2, "
                     "CAST(SUM(A.VADEM) AS NUMERIC(14,2)) AS EXECUCAO "
                     "FROM DESPES A "
                     "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                     "INNER JOIN TABCATEGORIA T ON T.CATEGORIA = A.CATEGORIA "
                     "INNER JOIN TABGRUPO G ON G.GRUPO = A.GRUPO "
                     "WHERE A.CATEGORIA <> '9' AND DESDIS.EXTRA = 'N' AND A.DATAE <= ?")
                 + VarFILTROD + QStringLiteral(" GROUP BY 1, 2, 3, 4");
    query.params = {dataFim};
    return query;
}

// Reuses CategoriaReceita and the same GRUPO expression as queryAtivo, so a trace selects exactly
// the rows that the printed line summed; IS NOT DISTINCT FROM lets a null NOME2 match rows whose
// NOME2 is null, which = would not.
StatementQuery traceReceitaQuery(int exercise, QDate dataFim, const QString &VarFILTROR,
                                 int categoria, const QString &grupo, const sql::Value &nome2)
{
    StatementQuery query;
    query.text = QStringLiteral("SELECT L.PKRECLAN AS NUMERO, L.DTLAN AS DATA, A.N7 AS CONTA, "
                                "A.NOME7 AS HISTORICO, L.VALOR AS VALOR "
                                "FROM RECEITA_NIVEL(?, ?) A "
                                "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA "
                                "INNER JOIN RECLAN L ON L.FICHA = A.FICHA "
                                "WHERE RECDIS.FICHA > 0")
                 + VarFILTROR + QStringLiteral(" AND L.DTLAN <= ? AND ") + CategoriaReceita
                 + QStringLiteral(" = ? AND SUBSTRING(COALESCE(A.N2, A.N7) FROM 1 FOR 2) = ? "
                                  "AND A.NOME2 IS NOT DISTINCT FROM ? "
                                  "ORDER BY L.DTLAN, L.PKRECLAN");
    // In placeholder order: RECEITA_NIVEL's two dates, the DTLAN limit, then the category, group
    // and NOME2 of the printed line.
    query.params = {QDate(exercise, 1, 1), dataFim, dataFim, categoria, grupo, nome2};
    return query;
}

// Same joins and conditions as queryPassivo, filtered on the category and group of a printed line;
// the LEFT JOIN keeps commitments whose creditor has no DESFOR row.
StatementQuery traceDespesaQuery(QDate dataFim, const QString &VarFILTROD, const QString &categoria,
                                 const QString &grupo)
{
    StatementQuery query;
    query.text
        = QStringLiteral("SELECT A.NEMPG AS NUMERO, A.DATAE AS DATA, "
                         "COALESCE(F.NOME, 'CREDOR ' || A.CODIF) AS CONTA, "
                         "CASE WHEN A.PKEMPA IS NOT NULL THEN CAST('ANULAÇÃO' AS VARCHAR(120)) "
                         "ELSE COALESCE(CAST(SUBSTRING(A.PRODU FROM 1 FOR 120) AS VARCHAR(120)), "
                         "A.DOCUM) END AS HISTORICO, "
                         "A.VADEM AS VALOR "
                         "FROM DESPES A "
                         "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                         "INNER JOIN TABCATEGORIA T ON T.CATEGORIA = A.CATEGORIA "
                         "INNER JOIN TABGRUPO G ON G.GRUPO = A.GRUPO "
                         "LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                         "WHERE A.CATEGORIA <> '9' AND DESDIS.EXTRA = 'N' AND A.DATAE <= ?")
          + VarFILTROD
          + QStringLiteral(" AND A.CATEGORIA = ? AND A.GRUPO = ? ORDER BY A.DATAE, A.PKEMP");
    // In placeholder order: the DATAE limit, then the category and group.
    query.params = {dataFim, categoria, grupo};
    return query;
}

QList<StatementQuery> anexo01Queries(int exercise, QDate dataFim, const QString &VarFILTROR,
                                     const QString &VarFILTROD)
{
    return {queryAtivo(exercise, dataFim, VarFILTROR), queryPassivo(dataFim, VarFILTROD)};
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo06queries.h"

namespace tessela::programme {

namespace {

// This is the first character of the project/activity code. A null PROJATIV gives null here, and
// then no IN test is true.
const QString PrimeiroDigito = QStringLiteral("SUBSTRING(DESDIS.PROJATIV FROM 1 FOR 1)");
// Odd first digits mark projects, even ones mark activities, and Digito covers both.
const QString Impar = QStringLiteral("('1','3','5','7','9')");
const QString Par = QStringLiteral("('0','2','4','6','8')");
const QString Digito = QStringLiteral("('0','1','2','3','4','5','6','7','8','9')");

} // namespace

// VarFILTROD is appended inside the EXISTS, right after the ficha match and before its closing
// parenthesis, so it must continue that condition. DISTINCT merges the several fichas of one line
// into one row.
StatementQuery queryAnexo6(const QString &VarFILTROD)
{
    // A line is listed when one of its commitments passes the run's clause: the clause reads
    // DESPES inside the EXISTS and DESDIS from the line itself, so each line is read once.
    return {QStringLiteral("SELECT DISTINCT DESDIS.PODER AS ORG, DESDIS.ORGAO AS UNID, "
                           "DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, DESDIS.PROJATIV, "
                           "DESDIS.CFPRO FROM DESDIS WHERE DESDIS.EXTRA = 'N' "
                           "AND EXISTS (SELECT 1 FROM DESPES "
                           "WHERE DESPES.FICHA = DESDIS.FICHA")
                + VarFILTROD + QStringLiteral(")"),
            {}};
}

// Each SUM only adds the commitments its CASE selects, and the others give NULL, which SUM skips.
// The third column inverts the test so that a null or non-digit code lands in ELSE. For example,
// commitments of 100 on "1001", 50 on "2001" and 10 on "A001" under one code give TPROJETO 100,
// TATIVIDADE 50 and TSEMCLASSIFICACAO 10. A code with no project commitments gets a null TPROJETO,
// not 0.
StatementQuery queryTotais6(const QString &RD, const QString &VarFILTROR)
{
    // RD and VarFILTROR are pasted after EXTRA = 'N' and before GROUP BY, so each must start by
    // continuing the WHERE clause.
    return {QStringLiteral("SELECT DESDIS.PODER AS ORG, DESDIS.ORGAO AS UNID, DESDIS.CFPRO, "
                           "SUM(CASE WHEN ")
                + PrimeiroDigito + QStringLiteral(" IN ") + Impar
                + QStringLiteral(" THEN DESPES.VADEM END) AS TPROJETO, SUM(CASE WHEN ")
                + PrimeiroDigito + QStringLiteral(" IN ") + Par
                + QStringLiteral(" THEN DESPES.VADEM END) AS TATIVIDADE, SUM(CASE WHEN ")
                + PrimeiroDigito + QStringLiteral(" IN ") + Digito
                + QStringLiteral(" THEN NULL ELSE DESPES.VADEM END) AS TSEMCLASSIFICACAO "
                                 "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                 "WHERE DESDIS.EXTRA = 'N'")
                + RD + VarFILTROR
                + QStringLiteral(" GROUP BY DESDIS.PODER, DESDIS.ORGAO, DESDIS.CFPRO"),
            {}};
}

StatementQuery queryOrgao6()
{
    // PODER is renamed COD so that the órgão lookup can match it against org.
    return {QStringLiteral("select poder as cod, nome from tabpoder"), {}};
}

StatementQuery queryUnidade6()
{
    // PODER is kept beside the unit's COD so that a unit is found by both fields.
    return {QStringLiteral("select poder,orgao as cod, nome from taborgao"), {}};
}

StatementQuery queryFuncao6()
{
    return {QStringLiteral("select FUNCAO as cod, nome from tabFUNCAO"), {}};
}

StatementQuery querySubfuncao6()
{
    return {QStringLiteral("select SUBFUNCAO as cod, nome from tabSUBFUNCAO"), {}};
}

StatementQuery queryPrograma6()
{
    return {QStringLiteral("select PROGRAMA as cod, nome from tabPROGRAMA"), {}};
}

StatementQuery queryProjAtiv6()
{
    return {QStringLiteral("select projativ as cod, nome from tabprojativ"), {}};
}

} // namespace tessela::programme

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo07queries.h"

namespace tessela::programme {

StatementQuery queryAnexo7(const QString &VarFILTROD)
{
    // The LEFT JOIN keeps lines whose project/activity has no TABPROJATIV row, with TIPO null.
    // EXTRA <> 'S' admits any value but 'S', while a null EXTRA fails the comparison. DISTINCT
    // includes TIPO alongside the code columns.
    return {QStringLiteral("SELECT DISTINCT DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, "
                           "DESDIS.PROJATIV, DESDIS.CFPRO, TABPROJATIV.TIPO FROM DESDIS "
                           "LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
                           "WHERE DESDIS.EXTRA <> 'S' "
                           "AND EXISTS (SELECT 1 FROM DESPES WHERE DESPES.FICHA = DESDIS.FICHA")
                + VarFILTROD + QStringLiteral(")"),
            {}};
}

StatementQuery queryTotais7(const QString &RD, const QString &VarFILTROR)
{
    // A null TIPO makes both IN tests unknown, so its commitments go to the ELSE branch of
    // TSEMCLASSIFICACAO. For example, types 1, 3 and null give 100 in TPROJETO, 50 in TATIVIDADE
    // and 10 in TSEMCLASSIFICACAO. Grouping by CFPRO alone adds together every line that shares
    // the code.
    return {
        QStringLiteral("SELECT DESDIS.CFPRO, "
                       "CAST(SUM(CASE WHEN TABPROJATIV.TIPO = 1 THEN DESPES.VADEM END) "
                       "AS DOUBLE PRECISION) AS TPROJETO, "
                       "CAST(SUM(CASE WHEN TABPROJATIV.TIPO IN (2, 3, 4) THEN DESPES.VADEM END) "
                       "AS DOUBLE PRECISION) AS TATIVIDADE, "
                       "CAST(SUM(CASE WHEN TABPROJATIV.TIPO IN (1, 2, 3, 4) THEN NULL "
                       "ELSE DESPES.VADEM END) AS DOUBLE PRECISION) AS TSEMCLASSIFICACAO "
                       "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                       "LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
                       "WHERE DESDIS.EXTRA <> 'S'")
            + RD + VarFILTROR + QStringLiteral(" GROUP BY DESDIS.CFPRO"),
        {}};
}

StatementQuery queryFuncao7()
{
    // This and the following name tables expose the code as COD, the column every lookup in
    // Anexo07Data matches against.
    return {QStringLiteral("select funcao as cod, nome from tabfuncao"), {}};
}

StatementQuery querySubfuncao7()
{
    return {QStringLiteral("select subfuncao as cod, nome from tabsubfuncao"), {}};
}

StatementQuery queryPrograma7()
{
    return {QStringLiteral("select programa as cod, nome from tabprograma"), {}};
}

StatementQuery queryProjAtiv7()
{
    return {QStringLiteral("select projativ as cod, nome from tabprojativ"), {}};
}

} // namespace tessela::programme

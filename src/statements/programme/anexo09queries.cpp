// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo09queries.h"

namespace tessela::programme {

// There are no bound parameters. RD and VarFILTROD follow EXTRA = 'N' directly, so each has to be
// empty or begin with " AND". The INNER JOIN lists only budget lines that have commitments.
StatementQuery queryAnexo9(const QString &RD, const QString &VarFILTROD)
{
    return {QStringLiteral("SELECT DESDIS.PODER AS ORG, DESDIS.ORGAO AS UNID, DESDIS.FUNCAO, "
                           "CAST(SUM(DESPES.VADEM) AS DOUBLE PRECISION) AS TOTAL "
                           "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                           "WHERE DESDIS.EXTRA = 'N'")
                + RD + VarFILTROD
                + QStringLiteral(" GROUP BY DESDIS.PODER, DESDIS.ORGAO, DESDIS.FUNCAO"),
            {}};
}

// The column is aliased to COD so it matches the key field names that the addName calls of
// Anexo09Data expect.
StatementQuery queryOrgao9()
{
    return {QStringLiteral("select PODER AS cod, nome from TABPODER"), {}};
}

StatementQuery queryUnidade9()
{
    return {QStringLiteral("select poder,ORGAO AS cod, nome from TABORGAO"), {}};
}

StatementQuery queryFuncao9()
{
    return {QStringLiteral("select FUNCAO AS cod, nome from TABFUNCAO"), {}};
}

} // namespace tessela::programme

// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo08queries.h"

namespace tessela::programme {

// VarFILTROD is appended right after the WHERE condition, so it has to be empty or begin with its
// own " AND …". DISTINCT yields one row per combination of code and name. The LEFT JOINs keep a
// code that has no register, with a null name.
StatementQuery queryAnexo8(const QString &VarFILTROD)
{
    return {QStringLiteral("SELECT DISTINCT DESDIS.FUNCAO, TABFUNCAO.NOME AS NFUNCAO_CADASTRO, "
                           "DESDIS.SUBFUNCAO, TABSUBFUNCAO.NOME AS NSUBFUNCAO_CADASTRO, "
                           "DESDIS.PROGRAMA, TABPROGRAMA.NOME AS NPROGRAMA_CADASTRO FROM DESDIS "
                           "LEFT JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = DESDIS.FUNCAO "
                           "LEFT JOIN TABSUBFUNCAO ON TABSUBFUNCAO.SUBFUNCAO = DESDIS.SUBFUNCAO "
                           "LEFT JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = DESDIS.PROGRAMA "
                           "WHERE DESDIS.EXTRA <> 'S'")
                + VarFILTROD,
            {}};
}

// The only bound parameter is dataFim, for the ?. RD and VarFILTROD are appended before GROUP BY,
// so each has to be empty or begin with " AND". The CASE has no ELSE, so an 'R' row adds null. SUM
// skips nulls, so VINCULADO is null when a programme has no linked commitment.
StatementQuery queryTotais8(QDate dataFim, const QString &RD, const QString &VarFILTROD)
{
    return {QStringLiteral("SELECT DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA, "
                           "CAST(SUM(DESPES.VADEM) AS DOUBLE PRECISION) AS ORDINARIO, "
                           "CAST(SUM(CASE WHEN VINCODIGO.TIPO <> 'R' THEN DESPES.VADEM END) "
                           "AS DOUBLE PRECISION) AS VINCULADO "
                           "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                           "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO "
                           "AND VINCODIGO.VINCODIGO = DESPES.VINCODIGO "
                           "WHERE DESDIS.EXTRA <> 'S' AND DESPES.DATAE <= ?")
                + RD + VarFILTROD
                + QStringLiteral(" GROUP BY DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.PROGRAMA"),
            {dataFim}};
}

} // namespace tessela::programme

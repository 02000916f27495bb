// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo18queries.h"

namespace tessela::budget {

// VarFILTROD is appended after the fixed WHERE, so it must begin with a connector; the catalog's
// clauses for Anexo 18 use "AND". With an empty filter only the element condition holds. The INNER
// JOIN on DESDIS keeps only commitments whose FICHA is in DESDIS, which lets the filter name
// DESDIS.
StatementQuery queryAnexo18(const QString &VarFILTROD)
{
    StatementQuery query;
    query.text = QStringLiteral("SELECT DESPES.CATEGORIA AS GRUPO, DESPES.CATEC AS CATEC, "
                                "A.DTPAG AS DTPAG, A.VAPAG AS VAPAG, DESFOR.NOME AS NOME, "
                                "DESFOR.ENDER AS ENDER, DESFOR.CEP AS CEP, DESFOR.CEPCI AS CEPCI "
                                "FROM VIEWVAPAG A "
                                "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                                "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                                "WHERE DESPES.ELEMENTO IN ('41', '42', '43')")
                 + VarFILTROD;
    return query;
}

} // namespace tessela::budget

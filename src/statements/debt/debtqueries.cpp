// SPDX-License-Identifier: GPL-3.0-or-later

#include "debtqueries.h"

namespace tessela::debt {

namespace {

// The accounts of a working table, over the ledger alias C.
QString contas(Modelo modelo)
{
    // Anexo16 keeps the accounts that start with '34' but drops any whose first four digits are
    // 3423 or 3433 (341001 stays, 342301 goes). Both Anexo 17 models fall through to the '32' set
    // below.
    if (modelo == Modelo::Anexo16)
        return QStringLiteral("C.BALCO STARTING WITH '34' "
                              "AND SUBSTRING(C.BALCO FROM 1 FOR 4) NOT IN ('3423', '3433')");
    // The two Anexo 17 models share this set: accounts starting with '32', minus those starting
    // with 325101 or 3237. For example, 325102 stays and 323701 goes.
    return QStringLiteral("C.BALCO STARTING WITH '32' "
                          "AND SUBSTRING(C.BALCO FROM 1 FOR 6) <> '325101' "
                          "AND SUBSTRING(C.BALCO FROM 1 FOR 4) <> '3237'");
}

// The sums of one scan: over all dates, the opening and the movement up to the closing (D holds
// the two dates).
const QString Somas = QStringLiteral(
    "SUM(C.CREDI) AS CREDI, SUM(C.DEBIT) AS DEBIT, "
    "SUM(CASE WHEN C.DATAE = D.ABERTURA THEN C.CREDI ELSE 0 END) AS CREDI_ABERTURA, "
    "SUM(CASE WHEN C.DATAE = D.ABERTURA THEN C.DEBIT ELSE 0 END) AS DEBIT_ABERTURA, "
    "COUNT(CASE WHEN C.DATAE = D.ABERTURA THEN 1 END) AS LANC_ABERTURA, "
    "SUM(CASE WHEN C.DATAE <> D.ABERTURA AND C.DATAE <= D.FIM THEN C.CREDI ELSE 0 END) "
    "AS CREDI_EXERCICIO, "
    "SUM(CASE WHEN C.DATAE <> D.ABERTURA AND C.DATAE <= D.FIM THEN C.DEBIT ELSE 0 END) "
    "AS DEBIT_EXERCICIO, "
    "COUNT(CASE WHEN C.DATAE <> D.ABERTURA AND C.DATAE <= D.FIM THEN 1 END) AS LANC_EXERCICIO");

// A one-row derived table that turns the two positional parameters into dates D.ABERTURA and
// D.FIM, so each ledger row in Somas can be compared against them. Its two placeholders are the
// only ones in either query text, bound in the order set at the end of queryLedger.
const QString Datas
    = QStringLiteral("CROSS JOIN (SELECT CAST(? AS DATE) AS ABERTURA, CAST(? AS DATE) AS FIM "
                     "FROM RDB$DATABASE) D ");

} // namespace

StatementQuery queryLedger(Modelo modelo, QDate abertura, QDate encerramento)
{
    StatementQuery q;
    // Up to 2006 TITCO is a grouping column taken from the ledger rows, so one entity, link and
    // account can give several rows, one per distinct title. They are ordered by all five columns.
    if (modelo == Modelo::Anexo17Ate2006) {
        q.text = QStringLiteral("SELECT C.EMPRESA, C.VINGRUPO, C.VINCODIGO, C.BALCO, C.TITCO, ")
                 + Somas + QStringLiteral(" FROM CONDIA C ") + Datas + QStringLiteral("WHERE ")
                 + contas(modelo)
                 + QStringLiteral(" GROUP BY C.EMPRESA, C.VINGRUPO, C.VINCODIGO, C.BALCO, C.TITCO"
                                  " ORDER BY 1, 2, 3, 4, 5");
    } else {
        // Grouped first, the titles joined to the groups (one title per entity and account).
        q.text = QStringLiteral(
                     "SELECT L.EMPRESA, L.VINGRUPO, L.VINCODIGO, L.BALCO, "
                     "CAST(SUBSTRING(COALESCE(V.TITCO, P.TITCO) FROM 1 FOR 30) AS VARCHAR(30)) "
                     "AS TITCO, L.CREDI, L.DEBIT, L.CREDI_ABERTURA, L.DEBIT_ABERTURA, "
                     "L.LANC_ABERTURA, L.CREDI_EXERCICIO, L.DEBIT_EXERCICIO, L.LANC_EXERCICIO "
                     "FROM (SELECT C.EMPRESA, C.VINGRUPO, C.VINCODIGO, C.BALCO, ")
                 + Somas + QStringLiteral(" FROM CONDIA C ") + Datas + QStringLiteral("WHERE ")
                 + contas(modelo)
                 + QStringLiteral(
                     " GROUP BY C.EMPRESA, C.VINGRUPO, C.VINCODIGO, C.BALCO) L "
                     "LEFT JOIN CONPLA_VELQ V ON V.EMPRESA = L.EMPRESA AND V.BALCO = L.BALCO "
                     "LEFT JOIN CONPLA P ON P.BALCO = L.BALCO "
                     "ORDER BY L.EMPRESA, L.VINGRUPO, L.VINCODIGO, L.BALCO");
    }
    // The opening date binds ABERTURA and the closing date binds FIM. An invalid closing date
    // binds SQL null; C.DATAE <= NULL is never true, so every movement CASE takes its ELSE branch
    // and yields 0.
    q.params = {abertura, encerramento.isValid() ? sql::Value(encerramento) : sql::Value()};
    return q;
}

StatementQuery queryFinal()
{
    // Takes no parameters and yields at most one row.
    return {QStringLiteral("SELECT FIRST 1 TIPO, EMPRESA, VINGRUPO, VINCODIGO, DATA FROM FINAL"),
            {}};
}

StatementQuery queryEntidadesAdm(const QString &adm)
{
    return {QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE ADM = ? ORDER BY EMPRESA"), {adm}};
}

StatementQuery queryVinculosClasseA()
{
    return {QStringLiteral("SELECT VINGRUPO, VINCODIGO FROM VINCODIGO WHERE CLASSE = 'A' "
                           "ORDER BY VINGRUPO, VINCODIGO"),
            {}};
}

StatementQuery queryMembrosGrupo(int grupo)
{
    return {QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = ? ORDER BY EMPRESA"),
            {grupo}};
}

StatementQuery queryTitulos(Modelo modelo)
{
    // Anexo 16 reads only the general chart. LIKE '34%00' matches accounts that begin with 34 and
    // end in 00, such as 340100.
    if (modelo == Modelo::Anexo16)
        return {QStringLiteral("SELECT 0 AS EMPRESA, BALCO, TITCO FROM CONPLA "
                               "WHERE BALCO LIKE '34%00' ORDER BY BALCO"),
                {}};
    // Both Anexo 17 models get the general chart as entity 0, united with each entity's chart.
    // UNION also drops duplicate rows. ORDER BY 2, 1 sorts by BALCO and then entity, so entity 0
    // comes first within an account.
    return {QStringLiteral("SELECT 0 AS EMPRESA, BALCO, TITCO FROM CONPLA WHERE BALCO LIKE '32%00' "
                           "UNION SELECT EMPRESA, BALCO, TITCO FROM CONPLA_VELQ "
                           "WHERE BALCO LIKE '32%00' ORDER BY 2, 1"),
            {}};
}

} // namespace tessela::debt

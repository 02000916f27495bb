// SPDX-License-Identifier: GPL-3.0-or-later

#include "contasqueries.h"

namespace tessela::balance {

namespace {

QString substring(const QString &alias, int from, int length)
{
    // SQL SUBSTRING counts from 1, so (alias, 3, 4) selects characters 3 to 6 of BALCO, for
    // example "1101" from "141101".
    return QStringLiteral("SUBSTRING(%1.BALCO FROM %2 FOR %3)").arg(alias).arg(from).arg(length);
}

} // namespace

QString creditoMenosDebito(const QString &alias)
{
    // COALESCE makes a NULL side count as zero. %1 appears twice and both places take the same
    // alias.
    return QStringLiteral("(COALESCE(%1.CREDIT, 0) - COALESCE(%1.DEBIT, 0))").arg(alias);
}

QString debitoMenosCredito(const QString &alias)
{
    return QStringLiteral("(COALESCE(%1.DEBIT, 0) - COALESCE(%1.CREDIT, 0))").arg(alias);
}

QString emDuasCasas(const QString &expression)
{
    return QStringLiteral("CAST(%1 AS NUMERIC(18,2))").arg(expression);
}

QString emQuatroCasas(const QString &expression)
{
    return QStringLiteral("CAST(%1 AS NUMERIC(18,4))").arg(expression);
}

QString dasClasses(const QString &alias, const QStringList &classes)
{
    // For example, {"22", "24"} gives SUBSTRING(x.BALCO FROM 1 FOR 2) IN ('22', '24'). The classes
    // are quoted as given.
    return substring(alias, 1, 2) + QStringLiteral(" IN ('") + classes.join(QStringLiteral("', '"))
           + QStringLiteral("')");
}

QString comecaCom(const QString &alias, const QString &prefix)
{
    return QStringLiteral("%1.BALCO STARTING WITH '%2'").arg(alias, prefix);
}

QString nivelConta(const QString &alias)
{
    // "141101" passes: characters 5–6 are "01", 4–6 are "101" and 3–6 are "1101". "141100" fails
    // here but passes nivelSubgrupo, because its characters 4–6 are "100".
    return QStringLiteral("(%1 <> '00' AND %2 <> '000' AND %3 <> '0000')")
        .arg(substring(alias, 5, 2), substring(alias, 4, 3), substring(alias, 3, 4));
}

QString nivelSubgrupo(const QString &alias)
{
    return QStringLiteral("(%1 = '00' AND %2 <> '000')")
        .arg(substring(alias, 5, 2), substring(alias, 4, 3));
}

QString nivelGrupo(const QString &alias)
{
    // "141000" is a group: characters 4–6 are "000" and 3–6 are "1000". "140000" fails here,
    // because 3–6 are "0000", and is a class instead.
    return QStringLiteral("(%1 = '000' AND %2 <> '0000')")
        .arg(substring(alias, 4, 3), substring(alias, 3, 4));
}

QString nivelClasse(const QString &alias)
{
    return QStringLiteral("(%1 = '0000')").arg(substring(alias, 3, 4));
}

QString colunasTitulos(const QString &alias)
{
    // For BALCO "141101" this gives N2 "14", N3 "141" and N4 "1411". The titles come from the
    // fixed aliases T2, T3 and T4, so the query must also contain juncoesTitulos.
    return QStringLiteral("%1 AS N2, T2.TITCO AS NOME2, %2 AS N3, T3.TITCO AS NOME3, "
                          "%3 AS N4, T4.TITCO AS NOME4, ")
        .arg(substring(alias, 1, 2), substring(alias, 1, 3), substring(alias, 1, 4));
}

QString juncoesTitulos(const QString &alias)
{
    // T2 matches "14" || "0000", which is "140000". LEFT JOIN keeps the line when a heading row is
    // missing; its NOMEn is then NULL.
    return QStringLiteral("LEFT JOIN CONPLA T2 ON T2.BALCO = %1 || '0000' "
                          "LEFT JOIN CONPLA T3 ON T3.BALCO = %2 || '000' "
                          "LEFT JOIN CONPLA T4 ON T4.BALCO = %3 || '00' ")
        .arg(substring(alias, 1, 2), substring(alias, 1, 3), substring(alias, 1, 4));
}

QString agrupamentoTitulos()
{
    return QStringLiteral("T2.TITCO, T3.TITCO, T4.TITCO");
}

QString tituloPorEntidade(const QString &alias)
{
    // COALESCE keeps a NULL TITCO from making the whole concatenation NULL. The text is cut to 80
    // characters before the cast.
    return QStringLiteral("CAST(SUBSTRING('Ent: ' || %1.EMPRESA || ' - ' || COALESCE(%1.TITCO, '') "
                          "FROM 1 FOR 80) AS VARCHAR(80))")
        .arg(alias);
}

} // namespace tessela::balance

namespace tessela::balance {

namespace {

QString colunasValores(const QString &saldo, int coluna)
{
    // For coluna 2 and saldo X this gives 0, X, 0 and 0 as VALOR1 to VALOR4. With coluna 0 all
    // four are zero. Every part of the union keeps the same four columns this way.
    QStringList valores;
    for (int c = 1; c <= 4; ++c)
        valores << QStringLiteral("CAST(%1 AS NUMERIC(18,2)) AS VALOR%2")
                       .arg(c == coluna ? saldo : QStringLiteral("0"))
                       .arg(c);
    return valores.join(QStringLiteral(", "));
}

} // namespace

QString parteNiveis(const QString &tabelaAlias, const QString &alias, const QString &condicao,
                    const QString &saldo, int coluna, bool somada, const QString &having)
{
    // TITCO is cut to 30 characters, the size of the titco field the dataset defines.
    QString text
        = QStringLiteral("SELECT %1.BALCO AS BALCO, "
                         "CAST(SUBSTRING(%1.TITCO FROM 1 FOR 30) AS VARCHAR(30)) AS TITCO, ")
              .arg(alias)
          + colunasValores(somada ? QStringLiteral("SUM(%1)").arg(saldo) : saldo, coluna)
          + QStringLiteral(" FROM ") + tabelaAlias + QStringLiteral(" WHERE ") + condicao;
    // When summed, saldo is wrapped in SUM and the rows are grouped on code and title. `having` is
    // used only in that case.
    if (somada) {
        text += QStringLiteral(" GROUP BY %1.BALCO, %1.TITCO").arg(alias);
        if (!having.isEmpty())
            text += QStringLiteral(" HAVING ") + having;
    }
    return text;
}

QString linhaEmBranco()
{
    // The code and title are empty, so this row sorts before every account code under ORDER BY 1.
    return QStringLiteral(
               "SELECT CAST('' AS VARCHAR(6)) AS BALCO, CAST('' AS VARCHAR(30)) AS TITCO, ")
           + colunasValores(QStringLiteral("0"), 0) + QStringLiteral(" FROM CADCLI");
}

QString uniaoNiveis(const QStringList &partes)
{
    // UNION drops duplicate rows across the parts. ORDER BY 1 sorts on BALCO, the first column of
    // every part.
    return partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1");
}

} // namespace tessela::balance

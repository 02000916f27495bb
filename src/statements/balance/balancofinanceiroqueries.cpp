// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancofinanceiroqueries.h"

#include "contasqueries.h"

namespace tessela::balance {

namespace {

// Revenue uses the even classes and expenditure (below) the odd ones.
const QStringList ClassesReceita{QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                 QStringLiteral("28")};
const QStringList ClassesDespesa{QStringLiteral("21"), QStringLiteral("23"), QStringLiteral("25"),
                                 QStringLiteral("27")};

// The sums of CREDIT − DEBIT of the chart per four-character sub-group.
const QString SomaSubgrupos = QStringLiteral(
    "JOIN (SELECT SUBSTRING(S.BALCO FROM 1 FOR 4) AS SUBGRUPO, "
    "SUM(COALESCE(S.CREDIT, 0) - COALESCE(S.DEBIT, 0)) AS SALDO FROM CONPLA S GROUP BY 1) G "
    "ON G.SUBGRUPO = SUBSTRING(%1.BALCO FROM 1 FOR 4) ");

// The transfers received (2213) and granted (2113) of the chart do not cancel out.
const QString TransferenciasNaoSeAnulam = QStringLiteral(
    "(SELECT CAST(SUM(COALESCE(T.CREDIT, 0) - COALESCE(T.DEBIT, 0)) AS NUMERIC(18,2)) "
    "FROM CONPLA T WHERE T.BALCO STARTING WITH '2213' OR T.BALCO STARTING WITH '2113') <> 0");

// Tests credit − debit for every alias, whichever side the query is for, and rounds it to two
// decimals before comparing with zero.
QString naoZero(const QString &alias)
{
    return emDuasCasas(creditoMenosDebito(alias)) + QStringLiteral(" <> 0");
}

// Accounts of the chart at account level meeting `condicao`.
QString contasDoPlano(const QStringList &classes, const QStringList &excluidas, bool receita,
                      const QString &subgrupoNaoZero)
{
    // Plan accounts at account level in the given classes, outside the excluded prefixes. Each
    // must have a nonzero own balance at two decimals, and its four-character sub-group sum
    // G.SALDO must meet subgrupoNaoZero. Revenue reads credit − debit; expenditure reads debit −
    // credit.
    const QString b = QStringLiteral("B");
    QString text = QStringLiteral("SELECT ") + colunasTitulos(b)
                   + QStringLiteral("B.BALCO AS BALCO, CAST(SUBSTRING(B.TITCO FROM 1 FOR 80) AS "
                                    "VARCHAR(80)) AS TITCO, 0 AS EMPRESA, ")
                   + emDuasCasas(receita ? creditoMenosDebito(b) : debitoMenosCredito(b))
                   + QStringLiteral(" AS VALOR1 FROM CONPLA B ") + SomaSubgrupos.arg(b)
                   + juncoesTitulos(b) + QStringLiteral("WHERE ") + dasClasses(b, classes);
    for (const QString &prefixo : excluidas)
        text += QStringLiteral(" AND NOT ") + comecaCom(b, prefixo);
    return text + QStringLiteral(" AND ") + nivelConta(b) + QStringLiteral(" AND ")
           + emDuasCasas(receita ? creditoMenosDebito(b) : debitoMenosCredito(b))
           + QStringLiteral(" <> 0 AND ") + subgrupoNaoZero;
}

// Lines per entity and account of CONPLA_VELQ beginning with `prefixo`, rows not zero meeting
// `condicao`, which may test the line's sub-group sum G.SALDO when `comSubgrupo`.
QString porEntidade(const QString &prefixo, bool receita, bool comSubgrupo, const QString &condicao)
{
    // Sums each EMPRESA's account balance from CONPLA_VELQ. The per-row nonzero test in naoZero
    // applies before grouping. Without comSubgrupo no G is joined, so condicao must not refer to
    // G.SALDO.
    const QString v = QStringLiteral("V");
    return QStringLiteral("SELECT ") + colunasTitulos(v) + QStringLiteral("V.BALCO AS BALCO, ")
           + tituloPorEntidade(v) + QStringLiteral(" AS TITCO, V.EMPRESA AS EMPRESA, ")
           + emDuasCasas(QStringLiteral("SUM(")
                         + (receita ? creditoMenosDebito(v) : debitoMenosCredito(v))
                         + QLatin1Char(')'))
           + QStringLiteral(" AS VALOR1 FROM CONPLA_VELQ V ")
           + (comSubgrupo ? SomaSubgrupos.arg(v) : QString()) + juncoesTitulos(v)
           + QStringLiteral("WHERE ") + comecaCom(v, prefixo) + QStringLiteral(" AND ")
           + nivelConta(v) + QStringLiteral(" AND ") + naoZero(v) + QStringLiteral(" AND ")
           + condicao + QStringLiteral(" GROUP BY V.EMPRESA, V.BALCO, V.TITCO, ")
           + agrupamentoTitulos();
}

// Sorts the union by its seventh and ninth output columns. These positions count the columns that
// colunasTitulos puts first.
const QString PorContaEEntidade = QStringLiteral(" ORDER BY 7, 9");

} // namespace

// Three parts are joined with UNION ALL, which keeps duplicate rows. First come plan accounts
// outside 2473 and 2213, with the sub-group sum tested at four decimals. Then 2473 per entity,
// tested at two decimals. Last comes 2213 per entity, only when the 2213 and 2113 transfers do not
// cancel.
StatementQuery financeiroReceitaSql()
{
    const QString subgrupo4 = emQuatroCasas(QStringLiteral("G.SALDO")) + QStringLiteral(" <> 0");
    const QString subgrupo2 = emDuasCasas(QStringLiteral("G.SALDO")) + QStringLiteral(" <> 0");
    return {contasDoPlano(ClassesReceita, {QStringLiteral("2473"), QStringLiteral("2213")}, true,
                          subgrupo4)
                + QStringLiteral(" UNION ALL ")
                + porEntidade(QStringLiteral("2473"), true, true, subgrupo2)
                + QStringLiteral(" UNION ALL ")
                + porEntidade(QStringLiteral("2213"), true, false, TransferenciasNaoSeAnulam)
                + PorContaEEntidade,
            {}};
}

// Plan accounts outside 2113, followed by 2113 per entity. The per-entity rows need both a nonzero
// sub-group sum and transfers that do not cancel.
StatementQuery financeiroDespesaSql()
{
    const QString subgrupo2 = emDuasCasas(QStringLiteral("G.SALDO")) + QStringLiteral(" <> 0");
    return {contasDoPlano(ClassesDespesa, {QStringLiteral("2113")}, false, subgrupo2)
                + QStringLiteral(" UNION ALL ")
                + porEntidade(QStringLiteral("2113"), false, true,
                              subgrupo2 + QStringLiteral(" AND ") + TransferenciasNaoSeAnulam)
                + PorContaEEntidade,
            {}};
}

namespace {

// Builds one part per level: account, sub-group, group and class. Each part is numbered 1 to 4 in
// that order. Every level keeps the side's sign and only rows with a nonzero balance at two
// decimals.
QString anexo13(const QStringList &classes, bool receita)
{
    const QString b = QStringLiteral("B");
    const QString saldo = receita ? creditoMenosDebito(b) : debitoMenosCredito(b);
    const QString prefixo = dasClasses(b, classes) + QStringLiteral(" AND ");
    const QString sufixo = QStringLiteral(" AND ") + naoZero(b);
    const QString conpla = QStringLiteral("CONPLA B");
    return uniaoNiveis({
        parteNiveis(conpla, b, prefixo + nivelConta(b) + sufixo, saldo, 1),
        parteNiveis(conpla, b, prefixo + nivelSubgrupo(b) + sufixo, saldo, 2),
        parteNiveis(conpla, b, prefixo + nivelGrupo(b) + sufixo, saldo, 3),
        parteNiveis(conpla, b, prefixo + nivelClasse(b) + sufixo, saldo, 4),
    });
}

} // namespace

// The old model's revenue, from the same even classes as the Balanço Financeiro.
StatementQuery anexo13ReceitaSql()
{
    return {anexo13(ClassesReceita, true), {}};
}

StatementQuery anexo13DespesaSql()
{
    return {anexo13(ClassesDespesa, false), {}};
}

} // namespace tessela::balance

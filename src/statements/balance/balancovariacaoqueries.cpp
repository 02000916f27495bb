// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancovariacaoqueries.h"

#include "contasqueries.h"

namespace tessela::balance {

namespace {

// The non-zero test always uses credit − debit at two decimals, whatever side the line prints on.
QString naoZero(const QString &alias)
{
    return emDuasCasas(creditoMenosDebito(alias)) + QStringLiteral(" <> 0");
}

QString saldoLado(const QString &alias, bool ativa)
{
    return ativa ? debitoMenosCredito(alias) : creditoMenosDebito(alias);
}

// Classes 43 and 44: one line per entity and account.
QString independentes(const QString &classe, bool ativa)
{
    const QString v = QStringLiteral("V");
    return QStringLiteral("SELECT ") + colunasTitulos(v) + QStringLiteral("V.BALCO AS BALCO, ")
           + tituloPorEntidade(v) + QStringLiteral(" AS TITCO, V.EMPRESA AS EMPRESA, ")
           + emDuasCasas(saldoLado(v, ativa)) + QStringLiteral(" AS VALOR1 FROM CONPLA_VELQ V ")
           + juncoesTitulos(v) + QStringLiteral("WHERE ") + dasClasses(v, {classe})
           + QStringLiteral(" AND ") + nivelConta(v) + QStringLiteral(" AND ") + naoZero(v)
           + QStringLiteral(" AND V.SALDO <> 0");
}

// Positional ordering over the whole UNION ALL, by account and then by entity. Each part must keep
// BALCO and EMPRESA at the same column positions.
const QString PorContaEEntidade = QStringLiteral(" ORDER BY 7, 9");

} // namespace

StatementQuery variacaoAtivaSql()
{
    const QString v = QStringLiteral("V");
    // The summed part emits EMPRESA as 0 and TITCO cast to VARCHAR(80) so that its columns line up
    // with the per-entity part. Joining CONPLA K keeps only accounts whose chart row has a
    // balance. UNION ALL keeps every row, including equal ones.
    const QString somadas
        = QStringLiteral("SELECT ") + colunasTitulos(v)
          + QStringLiteral("V.BALCO AS BALCO, CAST(SUBSTRING(V.TITCO FROM 1 FOR 80) AS "
                           "VARCHAR(80)) AS TITCO, 0 AS EMPRESA, ")
          + emDuasCasas(QStringLiteral("SUM(") + saldoLado(v, true) + QLatin1Char(')'))
          + QStringLiteral(" AS VALOR1 FROM CONPLA_VELQ V JOIN CONPLA K ON K.BALCO = V.BALCO ")
          + juncoesTitulos(v) + QStringLiteral("WHERE ")
          + dasClasses(v, {QStringLiteral("41"), QStringLiteral("45"), QStringLiteral("47")})
          + QStringLiteral(" AND ") + nivelConta(v) + QStringLiteral(" AND ") + naoZero(v)
          + QStringLiteral(" AND K.SALDO <> 0 GROUP BY V.BALCO, V.TITCO, ") + agrupamentoTitulos();
    return {somadas + QStringLiteral(" UNION ALL ") + independentes(QStringLiteral("43"), true)
                + PorContaEEntidade,
            {}};
}

StatementQuery variacaoPassivaSql()
{
    const QString b = QStringLiteral("B");
    // The passive side reads the consolidated chart directly, without summing over entities. Each
    // line must have a non-zero debit − credit at two decimals and a non-zero SALDO.
    const QString consolidadas
        = QStringLiteral("SELECT ") + colunasTitulos(b)
          + QStringLiteral("B.BALCO AS BALCO, CAST(SUBSTRING(B.TITCO FROM 1 FOR 80) AS "
                           "VARCHAR(80)) AS TITCO, 0 AS EMPRESA, ")
          + emDuasCasas(saldoLado(b, false)) + QStringLiteral(" AS VALOR1 FROM CONPLA B ")
          + juncoesTitulos(b) + QStringLiteral("WHERE ")
          + dasClasses(b, {QStringLiteral("42"), QStringLiteral("46"), QStringLiteral("48")})
          + QStringLiteral(" AND ") + nivelConta(b) + QStringLiteral(" AND ")
          + emDuasCasas(debitoMenosCredito(b)) + QStringLiteral(" <> 0 AND B.SALDO <> 0");
    return {consolidadas + QStringLiteral(" UNION ALL ")
                + independentes(QStringLiteral("44"), false) + PorContaEEntidade,
            {}};
}

namespace {

// The account part joins each entity row to its chart row, and the non-zero test is applied to
// both the entity row (V) and the chart row (B) before summing. The sub-group, group and class
// parts come from CONPLA at levels 2, 3 and 4, each tested on B.
QString anexo15(const QStringList &classes, bool ativa)
{
    const QString v = QStringLiteral("V");
    const QString b = QStringLiteral("B");
    const QString conpla = QStringLiteral("CONPLA B");
    const QString superiores = dasClasses(b, classes) + QStringLiteral(" AND ");
    const QString sufixo = QStringLiteral(" AND ") + naoZero(b);
    return uniaoNiveis({
        parteNiveis(QStringLiteral("CONPLA_VELQ V JOIN CONPLA B ON B.BALCO = V.BALCO"), v,
                    dasClasses(v, classes) + QStringLiteral(" AND ") + nivelConta(v)
                        + QStringLiteral(" AND ") + naoZero(v) + sufixo,
                    saldoLado(v, ativa), 1, true),
        parteNiveis(conpla, b, superiores + nivelSubgrupo(b) + sufixo, saldoLado(b, ativa), 2),
        parteNiveis(conpla, b, superiores + nivelGrupo(b) + sufixo, saldoLado(b, ativa), 3),
        parteNiveis(conpla, b, superiores + nivelClasse(b) + sufixo, saldoLado(b, ativa), 4),
    });
}

// Unlike the 2009 queries, the Anexo 15 parts use all four classes of each side, including 43 and
// 44.
const QStringList ClassesAtivas{QStringLiteral("41"), QStringLiteral("43"), QStringLiteral("45"),
                                QStringLiteral("47")};
const QStringList ClassesPassivas{QStringLiteral("42"), QStringLiteral("44"), QStringLiteral("46"),
                                  QStringLiteral("48")};

} // namespace

StatementQuery anexo15AtivaSql()
{
    return {anexo15(ClassesAtivas, true), {}};
}

StatementQuery anexo15PassivaSql()
{
    return {anexo15(ClassesPassivas, false), {}};
}

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancopatrimonialqueries.h"

#include "contasqueries.h"

namespace tessela::balance {

namespace {

// Position matters in these lists. secao reads the first two entries as section 1, the third as 2
// and the fourth as 3, and mid(1) drops the first class for the synthetic parts.
const QStringList ClassesAtivo{QStringLiteral("31"), QStringLiteral("33"), QStringLiteral("35"),
                               QStringLiteral("37")};
const QStringList ClassesPassivo{QStringLiteral("32"), QStringLiteral("34"), QStringLiteral("36"),
                                 QStringLiteral("38")};

// The section of a line: real (first two classes), saldo patrimonial, compensated.
QString secao(const QString &alias, const QStringList &classes)
{
    // For example, with the Ativo classes, a code starting "33" is section 1, "35" section 2, "37"
    // section 3, and any other prefix 0.
    return QStringLiteral(
               "CASE WHEN SUBSTRING(%1.BALCO FROM 1 FOR 2) IN ('%2', '%3') THEN 1 "
               "WHEN SUBSTRING(%1.BALCO FROM 1 FOR 2) = '%4' THEN 2 "
               "WHEN SUBSTRING(%1.BALCO FROM 1 FOR 2) = '%5' THEN 3 ELSE 0 END AS GRUPO, ")
        .arg(alias, classes[0], classes[1], classes[2], classes[3]);
}

QString saldoLado(const QString &alias, bool ativo)
{
    return ativo ? debitoMenosCredito(alias) : creditoMenosDebito(alias);
}

// Accounts of CONPLA_VELQ summed over the entities: `condicao` on each entity row; kept when
// the sum is not zero unless `todas`.
QString contasSomadas(const QStringList &classes, bool ativo, const QString &condicao,
                      bool todas = false)
{
    const QString v = QStringLiteral("V");
    // The side's balance is summed per account over the entity rows and rounded to two decimals;
    // the HAVING clause tests the credit − debit sum. Passing `todas` skips that test, leaving the
    // caller's per-entity condition as the only filter.
    QString text = QStringLiteral("SELECT ") + secao(v, classes) + colunasTitulos(v)
                   + QStringLiteral("V.BALCO AS BALCO, V.TITCO AS TITCO, ")
                   + emDuasCasas(QStringLiteral("SUM(") + saldoLado(v, ativo) + QLatin1Char(')'))
                   + QStringLiteral(" AS VALOR1 FROM CONPLA_VELQ V ") + juncoesTitulos(v)
                   + QStringLiteral("WHERE ") + condicao
                   + QStringLiteral(" GROUP BY V.BALCO, V.TITCO, ") + agrupamentoTitulos();
    if (!todas)
        text += QStringLiteral(" HAVING ")
                + emDuasCasas(QStringLiteral("SUM(") + creditoMenosDebito(v) + QLatin1Char(')'))
                + QStringLiteral(" <> 0");
    return text;
}

// Lines of CONPLA meeting `condicao` and not zero.
QString linhasConsolidadas(const QStringList &classes, bool ativo, const QString &condicao)
{
    const QString b = QStringLiteral("B");
    return QStringLiteral("SELECT ") + secao(b, classes) + colunasTitulos(b)
           + QStringLiteral("B.BALCO AS BALCO, B.TITCO AS TITCO, ")
           + emDuasCasas(saldoLado(b, ativo)) + QStringLiteral(" AS VALOR1 FROM CONPLA B ")
           + juncoesTitulos(b) + QStringLiteral("WHERE ") + condicao + QStringLiteral(" AND ")
           + emDuasCasas(creditoMenosDebito(b)) + QStringLiteral(" <> 0");
}

QString naoZeroPorEntidade()
{
    return emDuasCasas(creditoMenosDebito(QStringLiteral("V"))) + QStringLiteral(" <> 0");
}

// This ORDER BY is positional and applies to the whole UNION, so every part must keep BALCO at the
// same column; adding a column ahead of it shifts the ordering.
const QString PorConta = QStringLiteral(" ORDER BY 8");

} // namespace

StatementQuery patrimonialAtivoSql(ModoContas modo)
{
    const QString v = QStringLiteral("V");
    const QString b = QStringLiteral("B");
    if (modo == ModoContas::Analitico)
        return {contasSomadas(ClassesAtivo, true,
                              dasClasses(v, ClassesAtivo) + QStringLiteral(" AND ") + nivelConta(v))
                    + PorConta,
                {}};
    // In the synthetic mode, class 31 comes from the consolidated chart at sub-group level. The
    // other three classes come from CONPLA_VELQ at account level, where each entity row must be
    // non-zero before summing and the sum must also be non-zero. UNION drops rows that are
    // identical across parts.
    return {linhasConsolidadas(ClassesAtivo, true,
                               comecaCom(b, QStringLiteral("31")) + QStringLiteral(" AND ")
                                   + nivelSubgrupo(b))
                + QStringLiteral(" UNION ")
                + contasSomadas(ClassesAtivo, true,
                                dasClasses(v, ClassesAtivo.mid(1)) + QStringLiteral(" AND ")
                                    + nivelConta(v) + QStringLiteral(" AND ")
                                    + naoZeroPorEntidade())
                + PorConta,
            {}};
}

StatementQuery patrimonialPassivoSql(ModoContas modo)
{
    const QString v = QStringLiteral("V");
    const QString b = QStringLiteral("B");
    if (modo == ModoContas::Analitico)
        return {
            contasSomadas(ClassesPassivo, false,
                          dasClasses(v, ClassesPassivo) + QStringLiteral(" AND ") + nivelConta(v))
                + PorConta,
            {}};
    // Groups 321 and 322, which are listed account by account from the per-entity table rather
    // than as sub-groups.
    const QString restos
        = QStringLiteral("(%1 OR %2)")
              .arg(comecaCom(b, QStringLiteral("321")), comecaCom(b, QStringLiteral("322")));
    // From CONPLA: class 32 sub-groups outside 321/322, plus, for classes 34, 36 and 38, either
    // their sub-groups or accounts whose fourth character is "0". linhasConsolidadas then adds the
    // non-zero test.
    const QString consolidadas
        = QStringLiteral("((%1 AND NOT %2 AND %3) OR (%4 AND (%3 OR (%5 AND "
                         "SUBSTRING(B.BALCO FROM 4 FOR 1) = '0'))))")
              .arg(comecaCom(b, QStringLiteral("32")), restos, nivelSubgrupo(b),
                   dasClasses(b, ClassesPassivo.mid(1)), nivelConta(b));
    // `todas` is true here, so the summed 321/322 accounts are filtered only per entity row, and a
    // sum that nets to zero still prints.
    return {contasSomadas(ClassesPassivo, false,
                          QStringLiteral("(%1 OR %2) AND ")
                                  .arg(comecaCom(v, QStringLiteral("321")),
                                       comecaCom(v, QStringLiteral("322")))
                              + nivelConta(v) + QStringLiteral(" AND ") + naoZeroPorEntidade(),
                          true)
                + QStringLiteral(" UNION ")
                + linhasConsolidadas(ClassesPassivo, false, consolidadas) + PorConta,
            {}};
}

namespace {

// The sub-group, group and class parts of the old model and its blank line.
QStringList niveisSuperiores(const QStringList &classes, bool ativo)
{
    // These produce the level parts 2, 3 and 4 (sub-group, group, class), each taken from CONPLA
    // when not zero.
    const QString b = QStringLiteral("B");
    const QString naoZero = emDuasCasas(creditoMenosDebito(b)) + QStringLiteral(" <> 0");
    // The class part of the Ativo tests DEBIT − CREDIT.
    const QString classeNaoZero = emDuasCasas(ativo ? debitoMenosCredito(b) : creditoMenosDebito(b))
                                  + QStringLiteral(" <> 0");
    const QString dasClassesB = dasClasses(b, classes) + QStringLiteral(" AND ");
    const QString saldo = saldoLado(b, ativo);
    return {
        parteNiveis(QStringLiteral("CONPLA B"), b,
                    dasClassesB + nivelSubgrupo(b) + QStringLiteral(" AND ") + naoZero, saldo, 2),
        parteNiveis(QStringLiteral("CONPLA B"), b,
                    dasClassesB + nivelGrupo(b) + QStringLiteral(" AND ") + naoZero, saldo, 3),
        parteNiveis(QStringLiteral("CONPLA B"), b,
                    dasClassesB + nivelClasse(b) + QStringLiteral(" AND ") + classeNaoZero, saldo,
                    4),
        linhaEmBranco(),
    };
}

// In the analytic mode, the account part reads CONPLA_VELQ summed per account and keeps accounts
// whose summed side balance is not zero. In the synthetic mode, it reads CONPLA restricted by
// `sinteticas`, at account level, with a row-level non-zero test.
QString contasAnexo14(const QStringList &classes, bool ativo, ModoContas modo,
                      const QString &sinteticas)
{
    if (modo == ModoContas::Analitico) {
        const QString v = QStringLiteral("V");
        return parteNiveis(
            QStringLiteral("CONPLA_VELQ V"), v,
            dasClasses(v, classes) + QStringLiteral(" AND ") + nivelConta(v), saldoLado(v, ativo),
            1, true,
            emDuasCasas(QStringLiteral("SUM(") + saldoLado(v, ativo) + QLatin1Char(')'))
                + QStringLiteral(" <> 0"));
    }
    const QString b = QStringLiteral("B");
    return parteNiveis(QStringLiteral("CONPLA B"), b,
                       sinteticas + QStringLiteral(" AND ") + nivelConta(b)
                           + QStringLiteral(" AND ") + emDuasCasas(creditoMenosDebito(b))
                           + QStringLiteral(" <> 0"),
                       saldoLado(b, ativo), 1);
}

} // namespace

// The `sinteticas` argument, classes 33, 35 and 37 from CONPLA, only takes effect in the synthetic
// mode; the analytic mode uses all four classes.
StatementQuery anexo14AtivoSql(ModoContas modo)
{
    return {
        uniaoNiveis(QStringList{contasAnexo14(ClassesAtivo, true, modo,
                                              dasClasses(QStringLiteral("B"), ClassesAtivo.mid(1)))}
                    + niveisSuperiores(ClassesAtivo, true)),
        {}};
}

// On the Passivo, the synthetic account part is limited to groups 321 and 322; the sub-group,
// group and class parts still cover all four classes.
StatementQuery anexo14PassivoSql(ModoContas modo)
{
    const QString b = QStringLiteral("B");
    return {uniaoNiveis(QStringList{contasAnexo14(ClassesPassivo, false, modo,
                                                  QStringLiteral("(%1 OR %2)")
                                                      .arg(comecaCom(b, QStringLiteral("321")),
                                                           comecaCom(b, QStringLiteral("322"))))}
                        + niveisSuperiores(ClassesPassivo, false)),
            {}};
}

} // namespace tessela::balance

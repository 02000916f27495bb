// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo10queries.h"

#include <QStringList>

namespace tessela::budget {

namespace {

// The procedure's columns for a forecast: the forecast, and the line's amount collected above
// and below it.
struct Colunas
{
    QString F, M, L;
};

Colunas colunas(Previsao previsao)
{
    if (previsao == Previsao::Atualizada)
        return {QStringLiteral("A.ORCADA_ATUAL"), QStringLiteral("A.DIF_MAIS"),
                QStringLiteral("A.DIF_MENOS")};
    return {QStringLiteral("A.ORCADA_INICIAL"), QStringLiteral("A.DIF_MAIS_INICIAL"),
            QStringLiteral("A.DIF_MENOS_INICIAL")};
}

QString nivel(int n, const Colunas &c, const QString &VarFILTROR)
{
    const QString level = QString::number(n);
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    QString saldos;
    if (n == 7)
        saldos = QStringLiteral("SUM(%1 - A.ATUAL) AS SALDO, SUM(%1) AS SALDO_ORCADA_ATUAL, "
                                "SUM(A.ATUAL) AS SALDO_ATUAL")
                     .arg(c.F);
    else
        saldos
            = QStringLiteral("%1 AS SALDO, %1 AS SALDO_ORCADA_ATUAL, %1 AS SALDO_ATUAL").arg(zero);
    QString text
        = QStringLiteral("SELECT A.N%1 AS N1, A.NOME%1 AS NOME1, SUM(%2) AS ORCADA_ATUAL, "
                         "SUM(A.ATUAL) AS ATUAL, ")
              .arg(level, c.F)
          + saldos
          + QStringLiteral(", CASE WHEN SUM(%1 - %2) > 0 THEN SUM(%1 - %2) ELSE %3 END AS DIF_MAIS"
                           ", CASE WHEN SUM(%1 - %2) < 0 THEN SUM(%2 - %1) ELSE %3 END AS DIF_MENOS"
                           " FROM RECEITA_NIVEL(?, ?) A"
                           " INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
                           " WHERE RECDIS.EXTRA = 'N'")
                .arg(c.M, c.L, zero);
    // Levels 2 to 6 take a heading above the line: one that exists and is not the line itself
    // (the line's own code is its level-7 code). Where every level exists this is the test of the
    // next level's code differing; where the classification skips a level (Receita de Serviços
    // has no level 3) the heading above the gap still counts.
    if (n >= 2 && n <= 6)
        text += QStringLiteral(" AND A.N%1 <> A.N7").arg(n);
    return text + VarFILTROR + QStringLiteral(" GROUP BY 1, 2");
}

} // namespace

StatementQuery queryAnexo10(Previsao previsao, QDate dataIni, QDate dataFim,
                            const QString &VarFILTROR)
{
    const Colunas c = colunas(previsao);
    StatementQuery query;
    QStringList selects;
    for (int n = 1; n <= 7; ++n) {
        selects << nivel(n, c, VarFILTROR);
        query.params << dataIni << dataFim;
    }
    query.text = selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1");
    return query;
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#include "analisequeries.h"

namespace tessela::balance {

StatementQuery saldosQuery(const QStringList &codes)
{
    StatementQuery q;
    QStringList marks;
    for (const QString &code : codes) {
        marks << QStringLiteral("?");
        q.params << code;
    }
    q.text = QStringLiteral("SELECT BALCO, SALDO FROM CONPLA WHERE BALCO IN (")
             + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    return q;
}

StatementQuery disponivelQuery(QDate dataFinal, const QString &filtroDescon)
{
    StatementQuery q;
    q.text
        = QStringLiteral("SELECT SUM(COALESCE(ORDCAI.CREDI, 0)) - SUM(COALESCE(ORDCAI.DEBIT, 0)) "
                         "AS DISPONIVEL "
                         "FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA "
                         "WHERE ORDCAI.DTLAN <= ?")
          + filtroDescon;
    q.params = {dataFinal};
    return q;
}

namespace {

// The sum of one column over the entries that meet a condition, 0 when none does.
QString soma(const char *column, const QString &condition, const char *alias)
{
    return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN CONDIA.%2 END), 0) AS %3")
        .arg(condition, QLatin1String(column), QLatin1String(alias));
}

// The opening entries of the exercise in one class of the patrimonial system.
QString abertura(const char *classe)
{
    return QStringLiteral("CONDIA.IE = 1 AND CONDIA.BALCO STARTING WITH '%1'")
        .arg(QLatin1String(classe));
}

// Inscriptions and cancellations (of restos a pagar, deposits …) in the financial groups.
const QString Variacao = QStringLiteral(
    "(UPPER(CONDIA.DISCRI) STARTING WITH 'INSC' OR UPPER(CONDIA.DISCRI) STARTING WITH 'CAN') "
    "AND SUBSTRING(CONDIA.BALCO FROM 1 FOR 3) IN ('321', '323', '324', '313')");

} // namespace

StatementQuery razaoQuery(QDate dataFinal, const QString &filtroCondia)
{
    const QStringList columns{
        soma("DEBIT", abertura("31"), "AFA"), soma("DEBIT", abertura("33"), "APA"),
        soma("CREDI", abertura("32"), "PFA"), soma("CREDI", abertura("34"), "PPA"),
        soma("CREDI", Variacao, "VPF"),       soma("DEBIT", Variacao, "VAF"),
    };
    StatementQuery q;
    // Every sum lies in classes 31 to 34: one range of the BALCO index.
    q.text = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
             + QStringLiteral(" FROM CONDIA WHERE CONDIA.DATAE <= ? "
                              "AND CONDIA.BALCO >= '31' AND CONDIA.BALCO < '35'")
             + filtroCondia;
    q.params = {dataFinal};
    return q;
}

QList<StatementQuery> analiseQueries(const QStringList &codes, QDate dataFinal,
                                     const QString &filtroCondia, const QString &filtroDescon)
{
    return {saldosQuery(codes), disponivelQuery(dataFinal, filtroDescon),
            razaoQuery(dataFinal, filtroCondia)};
}

} // namespace tessela::balance

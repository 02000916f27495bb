// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo02aqueries.h"

namespace tessela::budget {

namespace {

// The amount columns in the order of the dataset and the column each level fills.
const char *const AmountColumns[] = {"V5", "V4", "V3", "V2", "V1"};

QString amountColumnOf(int level)
{
    return level >= 5 ? QStringLiteral("V5") : QStringLiteral("V%1").arg(level);
}

// One level of one procedure: the level's code and name, the period's revenue in its column.
QString levelPart(const QString &procedure, int level, bool withoutDeductionLines,
                  const QString &VarFILTROR)
{
    const QString code = QStringLiteral("A.N%1").arg(level);
    const QString name = QStringLiteral("A.NOME%1").arg(level);
    QString text = QStringLiteral("SELECT ") + code + QStringLiteral(" AS CODRE, ") + name
                   + QStringLiteral(" AS NOMRE");
    for (const char *column : AmountColumns) {
        const QString c = QString::fromLatin1(column);
        text += c == amountColumnOf(level)
                    ? QStringLiteral(", CAST(SUM(A.MES) AS NUMERIC(18,2)) AS ") + c
                    : QStringLiteral(", CAST(0 AS NUMERIC(18,2)) AS ") + c;
    }
    text += QStringLiteral(" FROM ") + procedure
            + QStringLiteral("(?, ?) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA "
                             "WHERE RECDIS.EXTRA = 'N' AND ")
            + name + QStringLiteral(" IS NOT NULL");
    if (withoutDeductionLines)
        text += QStringLiteral(" AND RECDIS.CODRE NOT LIKE '95%'");
    text += VarFILTROR + QStringLiteral(" GROUP BY ") + code + QStringLiteral(", ") + name;
    return text;
}

} // namespace

StatementQuery queryReferenciaDeducoes()
{
    // The first reference in the order of the deduction codes; ties by the reference itself so
    // that the choice does not depend on the storage order.
    return {QStringLiteral("SELECT FIRST 1 SUBSTRING(A.CODRE_REF FROM 1 FOR 2) AS REC "
                           "FROM RECORC_DEDUCOES A ORDER BY A.CODRE, A.CODRE_REF"),
            {}};
}

Anexo02AVariant variantFor(const QString &rec)
{
    return rec == QLatin1String("95") ? Anexo02AVariant::Deductions : Anexo02AVariant::Plain;
}

StatementQuery queryAnexo02A(Anexo02AVariant variant, QDate dataIni, QDate dataFim,
                             const QString &VarFILTROR)
{
    StatementQuery q;
    QStringList parts;
    const bool deductions = variant == Anexo02AVariant::Deductions;
    for (int level = 1; level <= 7; ++level)
        parts << levelPart(QStringLiteral("RECEITA_NIVEL"), level, deductions, VarFILTROR);
    if (deductions)
        for (int level = 1; level <= 7; ++level)
            parts << levelPart(QStringLiteral("RECEITA_NIVEL_DEDUCOES_TCE"), level, false,
                               VarFILTROR);
    q.text = parts.join(deductions ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION "));
    for (qsizetype i = 0; i < parts.size(); ++i)
        q.params << dataIni << dataFim;
    return q;
}

} // namespace tessela::budget

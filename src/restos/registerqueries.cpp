// SPDX-License-Identifier: GPL-3.0-or-later

#include "registerqueries.h"

#include <QStringList>

namespace tessela::restos {

namespace {

// The amounts of a row: as stored, or one part alone.
enum class Amounts {
    // The row's NPROCESSADO, PROCESSADO and APAGAR as stored.
    AsStored,
    ProcessedOnly,   // non-processed 0, processed and total PROCESSADO
    UnprocessedOnly, // non-processed and total NPROCESSADO, processed 0
};

// Typed zero, so the replaced amount column keeps a numeric type in every branch of a UNION ALL.
const char *const Zero = "CAST(0 AS NUMERIC(15,2))";

QString selectList(Amounts amounts)
{
    QString naoProcessado = QStringLiteral("A.NPROCESSADO");
    QString processado = QStringLiteral("A.PROCESSADO");
    QString apagar = QStringLiteral("A.APAGAR");
    // ProcessedOnly shows the processed part as the whole amount, and UnprocessedOnly the
    // non-processed part. For a row with NPROCESSADO 40 and PROCESSADO 60, the first gives 0, 60,
    // 60 and the second 40, 0, 40.
    if (amounts == Amounts::ProcessedOnly) {
        naoProcessado = QLatin1String(Zero);
        apagar = QStringLiteral("A.PROCESSADO");
    } else if (amounts == Amounts::UnprocessedOnly) {
        processado = QLatin1String(Zero);
        apagar = QStringLiteral("A.NPROCESSADO");
    }
    // The text ends in WHERE, and appendPart supplies the condition. The inner join with DESFOR
    // drops any row without a matching creditor.
    return QStringLiteral(
               "SELECT A.EMPRESA, EXTRACT(YEAR FROM A.DATAE) AS TIPOS, A.TIPO, "
               "A.NEMPG, CAST(A.DATAE AS DATE) AS DATAE, A.CFPRO, A.CATEC, A.FICHA, DESFOR.NOME, ")
           + naoProcessado + QStringLiteral(" AS NAOPROCESSADO, ") + processado
           + QStringLiteral(" AS PROCESSADO, ") + apagar
           + QStringLiteral(" AS APAGAR, A.TPEM, A.VINGRUPO, A.VINCODIGO, V.VINCODIGONOME "
                            "FROM FRESPA A INNER JOIN DESFOR ON DESFOR.CODIF = A.CODIF "
                            "LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                            "AND V.VINCODIGO = A.VINCODIGO WHERE ");
}

// The user's restriction, every value a parameter.
void appendFilter(RegisterQuery &q, const RegisterFilter &filter)
{
    if (!filter.empresas.isEmpty()) {
        QStringList alternatives;
        for (int empresa : filter.empresas) {
            alternatives << QStringLiteral("A.EMPRESA = ?");
            q.params << empresa;
        }
        // Each chosen company adds one placeholder and one parameter, OR-ed inside parentheses so
        // the alternatives do not loosen the AND chain.
        q.text += QStringLiteral(" AND (") + alternatives.join(QStringLiteral(" OR "))
                  + QLatin1Char(')');
    }
    if (filter.hasLink()) {
        q.text += QStringLiteral(" AND A.VINCODIGO = ? AND A.VINGRUPO = ?");
        // Parameters are appended in the same order as their placeholders: code first, then group.
        q.params << filter.vincodigo << filter.vingrupo;
    }
}

void appendPart(RegisterQuery &q, Amounts amounts, const QString &condition,
                const QList<sql::Value> &params, const RegisterFilter &filter)
{
    // Each part is a full SELECT joined by UNION ALL, so duplicate rows across parts are kept.
    if (!q.text.isEmpty())
        q.text += QStringLiteral(" UNION ALL ");
    q.text += selectList(amounts) + QLatin1Char('(') + condition + QLatin1Char(')');
    // Condition parameters go before the filter's parameters, matching their order in the text.
    // Each part of a union repeats the filter with its own copy of the values.
    q.params += params;
    appendFilter(q, filter);
}

// Fiches of education and of health; a row without a type or a classification belongs to
// neither.
const char *const Educacao = "COALESCE(A.TIPO, '') IN ('FM', 'FO', 'EI', 'EF')";
// CFPRO is compared by its first two characters. COALESCE makes a NULL type or classification fail
// both tests instead of making them NULL.
const char *const Saude = "(COALESCE(A.TIPO, '') IN ('CS', 'SD') OR "
                          "SUBSTRING(COALESCE(A.CFPRO, '') FROM 1 FOR 2) = '10')";
const char *const DoExercicio = "EXTRACT(YEAR FROM A.DATAE) = ?";

} // namespace

RegisterQuery registerQuery(RegisterSelection selection, int exercise, const RegisterFilter &filter,
                            QDate from, QDate to)
{
    RegisterQuery q;
    const QString ano = QLatin1String(DoExercicio);
    switch (selection) {
    case RegisterSelection::TodosOsAnos:
        appendPart(q, Amounts::AsStored, QStringLiteral("A.EXTRA = 'N' OR A.BALCO LIKE '3211%'"),
                   {}, filter);
        break;
    case RegisterSelection::InscritosENaoInscritos:
        appendPart(q, Amounts::AsStored, QStringLiteral("A.EXTRA = 'N' AND ") + ano, {exercise},
                   filter);
        break;
    case RegisterSelection::SeraoInscritos:
        // SeraoInscritos lists the processed part of rows "F" and "E", then rows "S" and "R" as
        // stored.
        appendPart(q, Amounts::ProcessedOnly, QStringLiteral("A.INSC IN ('F', 'E')"), {}, filter);
        appendPart(q, Amounts::AsStored, QStringLiteral("A.INSC IN ('S', 'R')"), {}, filter);
        break;
    case RegisterSelection::NaoSeraoInscritos:
        // NaoSeraoInscritos lists the non-processed part of rows "F" and "E" that have one, then
        // rows "N" with any positive amount. A row "F" can therefore appear in both registers,
        // split by part.
        appendPart(q, Amounts::UnprocessedOnly,
                   QStringLiteral("A.INSC IN ('F', 'E') AND A.NPROCESSADO > 0"), {}, filter);
        appendPart(q, Amounts::AsStored,
                   QStringLiteral("A.INSC = 'N' AND (A.NPROCESSADO > 0 OR A.PROCESSADO > 0 OR "
                                  "A.APAGAR > 0)"),
                   {}, filter);
        break;
    case RegisterSelection::VinculadoSaude:
        appendPart(q, Amounts::AsStored, ano + QStringLiteral(" AND ") + QLatin1String(Saude),
                   {exercise}, filter);
        break;
    case RegisterSelection::VinculadoEducacao:
        appendPart(q, Amounts::AsStored,
                   QStringLiteral("A.EXTRA = 'N' AND ") + ano + QStringLiteral(" AND ")
                       + QLatin1String(Educacao),
                   {exercise}, filter);
        break;
    case RegisterSelection::NaoVinculados:
        appendPart(q, Amounts::AsStored,
                   QStringLiteral("A.EXTRA = 'N' AND ") + ano + QStringLiteral(" AND NOT ")
                       + QLatin1String(Educacao) + QStringLiteral(" AND NOT ")
                       + QLatin1String(Saude),
                   {exercise}, filter);
        break;
    // For example, a period ending on 31 December uses 1 January of the next year as the exclusive
    // upper bound.
    case RegisterSelection::PorPeriodo:
        // Both days whole: a commitment stamped with a time on the last day is inside.
        appendPart(q, Amounts::AsStored, QStringLiteral("A.DATAE >= ? AND A.DATAE < ?"),
                   {from, to.addDays(1)}, filter);
        break;
    }
    return q;
}

RegisterQuery groupMembersQuery(int grupo)
{
    // One parameter, the group number; the result lists the companies that belong to that group.
    return {QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {grupo}};
}

} // namespace tessela::restos

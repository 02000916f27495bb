// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo02despesaqueries.h"

namespace tessela::budget {

// The columns come outermost first; queryAnexo02Despesa keeps this order in both its SELECT and
// its GROUP BY lists.
QStringList administrativeColumns(Anexo02Despesa member)
{
    switch (member) {
    case Anexo02Despesa::B:
        return {};
    case Anexo02Despesa::C:
        return {QStringLiteral("PODER")};
    case Anexo02Despesa::D:
        return {QStringLiteral("PODER"), QStringLiteral("ORGAO")};
    case Anexo02Despesa::E:
        break;
    }
    return {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")};
}

StatementQuery queryAnexo02Despesa(Anexo02Despesa member, const QString &RD,
                                   const QString &VarFILTROD)
{
    // Administrative columns come from DESDIS, economic ones from DESPES. For 02C the list is
    // DESDIS.PODER, DESPES.CATEGORIA, DESPES.GRUPO, DESPES.MODALIDADE, DESPES.ELEMENTO,
    // DESPES.CATEC.
    QStringList columns;
    for (const QString &c : administrativeColumns(member))
        columns << QStringLiteral("DESDIS.") + c;
    for (const char *c : {"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "CATEC"})
        columns << QStringLiteral("DESPES.") + QString::fromLatin1(c);
    const QString condition = member == Anexo02Despesa::B
                                  ? QStringLiteral("DESDIS.CATEGORIA IS NOT NULL")
                                  : QStringLiteral("DESDIS.EXTRA = 'N'");
    StatementQuery q;
    // The same list is selected and grouped, so each row is one distinct combination with its
    // VADEM summed. RD and VarFILTROD follow the condition with no separator added, so each must
    // bring its own leading space and connective, or be empty.
    q.text = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
             + QStringLiteral(", SUM(DESPES.VADEM) AS VADEM FROM DESPES "
                              "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE ")
             + condition + RD + VarFILTROD + QStringLiteral(" GROUP BY ")
             + columns.join(QStringLiteral(", "));
    return q;
}

// Only the text is set and the parameters stay empty; for 02C the whole query is empty.
StatementQuery queryDesdobros(Anexo02Despesa member)
{
    switch (member) {
    case Anexo02Despesa::B:
        return {QStringLiteral("SELECT DISTINCT CATEGORIA, GRUPO, MODALIDADE, ELEMENTO FROM DESPES "
                               "WHERE DESDOBRO <> '00'"),
                {}};
    case Anexo02Despesa::C:
        return {};
    case Anexo02Despesa::D:
    case Anexo02Despesa::E:
        break;
    }
    return {QStringLiteral("SELECT DISTINCT DESDIS.PODER, DESDIS.ORGAO, DESPES.CATEGORIA, "
                           "DESPES.GRUPO, DESPES.MODALIDADE, DESPES.ELEMENTO FROM DESPES "
                           "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                           "WHERE DESPES.DESDOBRO <> '00'"),
            {}};
}

} // namespace tessela::budget

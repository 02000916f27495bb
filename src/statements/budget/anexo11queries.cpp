// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexo11queries.h"

namespace tessela::budget {

// The inner join with DESORC keeps only the PODERs that have a unit. There is no ORDER BY, so
// which row FIRST 1 returns is left to the database.
StatementQuery queryExemploPoder()
{
    return {QStringLiteral("SELECT FIRST 1 TABPODER.PODER, TABPODER.NOME FROM TABPODER "
                           "INNER JOIN DESORC ON DESORC.PODER = TABPODER.PODER"),
            {}};
}

StatementQuery queryExemploOrgao()
{
    return {QStringLiteral("SELECT FIRST 1 TABORGAO.PODER, TABORGAO.ORGAO, TABORGAO.NOME "
                           "FROM TABORGAO INNER JOIN DESORC ON DESORC.PODER = TABORGAO.PODER "
                           "AND DESORC.ORGAO = TABORGAO.ORGAO"),
            {}};
}

StatementQuery queryLinhas(AgrupamentoOrgao agrupamento, const QString &VarFILTROF)
{
    // The default lines keep only elements whose CATEC starts with 3, 4 or 9, and they group by
    // PODER alone.
    if (agrupamento == AgrupamentoOrgao::Padrao)
        return {QStringLiteral("SELECT DESDIS.PODER AS ORG, DESDIS.FICHA AS FICHA, "
                               "DESDIS.CATEC AS CATEC, DESDIS.DOTAC AS DOTAC FROM DESDIS "
                               "WHERE (DESDIS.CATEC LIKE '3%' OR DESDIS.CATEC LIKE '4%' "
                               "OR DESDIS.CATEC LIKE '9%') AND DESDIS.EXTRA = 'N'")
                    + VarFILTROF
                    + QStringLiteral(" ORDER BY DESDIS.PODER, DESDIS.CATEC, DESDIS.FICHA"),
                {}};
    // ORG must be built the same way as COD in queryOrgaos, or the noorg lookup finds no name.
    const QString org = agrupamento == AgrupamentoOrgao::PoderOrgao
                            ? QStringLiteral("DESDIS.PODER || DESDIS.ORGAO")
                            : QStringLiteral("DESDIS.PODER");
    // Every line is listed whether it has commitments or not: the lines alone, one row each.
    return {QStringLiteral("SELECT DISTINCT ") + org
                + QStringLiteral(" AS ORG, DESDIS.FICHA AS FICHA, "
                                 "DESDIS.CATEGORIA || '.' || DESDIS.GRUPO || '.' || "
                                 "DESDIS.MODALIDADE || '.' || DESDIS.ELEMENTO || '.' || '00' "
                                 "AS CATEC, DESDIS.DOTAC AS DOTAC FROM DESDIS "
                                 "WHERE DESDIS.EXTRA = 'N'")
                + VarFILTROF + QStringLiteral(" ORDER BY 1, 2, 3"),
            {}};
}

StatementQuery queryOrgaos(AgrupamentoOrgao agrupamento)
{
    // Padrao and Poder both read names from TABPODER. Only PoderOrgao concatenates, as queryLinhas
    // does for ORG.
    if (agrupamento == AgrupamentoOrgao::PoderOrgao)
        return {QStringLiteral("SELECT PODER || ORGAO AS COD, NOME FROM TABORGAO"), {}};
    return {QStringLiteral("SELECT PODER AS COD, NOME FROM TABPODER"), {}};
}

StatementQuery queryCatec()
{
    return {QStringLiteral("SELECT CATEC AS COD, NOME FROM TABCATEC"), {}};
}

// Has the same shape as Anexo11Lookups::alteracao: queryremaneja_menos, and any value outside the
// enum, reaches the final return.
QString nomeAlteracao(Alteracao alteracao)
{
    switch (alteracao) {
    case Alteracao::Query_dotac_mais:
        return QStringLiteral("Query_dotac_mais");
    case Alteracao::Query_dotac_menos:
        return QStringLiteral("Query_dotac_menos");
    case Alteracao::Query_dotac_mais_zero:
        return QStringLiteral("Query_dotac_mais_zero");
    case Alteracao::Query_dotac_menos_zero:
        return QStringLiteral("Query_dotac_menos_zero");
    case Alteracao::queryremaneja_mais:
        return QStringLiteral("queryremaneja_mais");
    case Alteracao::queryremaneja_menos:
        break;
    }
    return QStringLiteral("queryremaneja_menos");
}

QString colunaAlteracao(Alteracao alteracao)
{
    // Every increase kind maps to VALORMAIS, and every other kind maps to VALORMENOS.
    switch (alteracao) {
    case Alteracao::Query_dotac_mais:
    case Alteracao::Query_dotac_mais_zero:
    case Alteracao::queryremaneja_mais:
        return QStringLiteral("VALORMAIS");
    default:
        return QStringLiteral("VALORMENOS");
    }
}

StatementQuery queryAlteracao(Alteracao alteracao, const QString &VarFILTROF,
                              const QString &VarFILTROR)
{
    // A missing appropriation reads as none.
    const QString suplementar
        = QStringLiteral(" AND (COALESCE(DESDIS.DOTAC, 0) <> 0 OR DESDIS.ESPECIAL = 'N')");
    // This is the exact complement of suplementar, with a null ESPECIAL counted as special. A
    // change with IE up to 5 therefore lands in exactly one of the supplementary and special
    // queries. The strict signs exclude changes of zero from all six kinds.
    const QString especial = QStringLiteral(" AND COALESCE(DESDIS.DOTAC, 0) = 0 AND "
                                            "(DESDIS.ESPECIAL <> 'N' OR DESDIS.ESPECIAL IS NULL)");
    QString kind;
    switch (alteracao) {
    case Alteracao::Query_dotac_mais:
        // For example, an increase with IE 3 on a line with DOTAC 1000 counts here. The same
        // change on a line with no DOTAC and ESPECIAL other than 'N' counts under
        // Query_dotac_mais_zero.
        kind = QStringLiteral("DESALD.IE <= 5 AND DESALD.VALOR > 0") + suplementar;
        break;
    case Alteracao::Query_dotac_menos:
        kind = QStringLiteral("DESALD.IE <= 5 AND DESALD.VALOR < 0") + suplementar;
        break;
    case Alteracao::Query_dotac_mais_zero:
        kind = QStringLiteral("DESALD.IE <= 5 AND DESALD.VALOR > 0") + especial;
        break;
    case Alteracao::Query_dotac_menos_zero:
        kind = QStringLiteral("DESALD.IE <= 5 AND DESALD.VALOR < 0") + especial;
        break;
    case Alteracao::queryremaneja_mais:
        kind = QStringLiteral("DESALD.IE > 5 AND DESALD.VALOR > 0");
        break;
    case Alteracao::queryremaneja_menos:
        kind = QStringLiteral("DESALD.IE > 5 AND DESALD.VALOR < 0");
        break;
    }
    // The sum is named after colunaAlteracao, so the lookup in fillAnexo11 finds it. Grouping by
    // FICHA gives one row per line, which is the lookup's key. Both filters are appended after the
    // kind's condition.
    return {QStringLiteral("SELECT DESALD.FICHA AS FICHA, SUM(DESALD.VALOR) AS ")
                + colunaAlteracao(alteracao)
                + QStringLiteral(" FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
                                 "WHERE ")
                + kind + VarFILTROF + VarFILTROR + QStringLiteral(" GROUP BY DESALD.FICHA"),
            {}};
}

StatementQuery queryVadem(const QString &filtroEmpenhos)
{
    // The commitment filter is spliced between the join and GROUP BY, so it must carry its own
    // WHERE.
    return {QStringLiteral("SELECT DESPES.FICHA AS FICHA, SUM(DESPES.VADEM) AS VADEM FROM DESPES "
                           "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA")
                + filtroEmpenhos + QStringLiteral(" GROUP BY DESPES.FICHA"),
            {}};
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QString>

namespace tessela::budget {

// How the órgãos of the accounting entity are grouped, as the user answered the grouping
// question: by the first two digits of the unit (PODER), by the first four (PODER and ORGAO), or,
// when the question was closed without an answer, the form's default lines.
enum class AgrupamentoOrgao { Padrao, Poder, PoderOrgao };

// The filters Anexo 11 builds itself, each empty or beginning with " AND ": VarFILTROD over
// DESPES (links) and DESDIS (entity); VarFILTROF over DESDIS; VarFILTROR over DESDIS with the
// budget changes dated up to the period's end (DESALD.DTLAN). filtroEmpenhos begins with
// " WHERE ": the conditions over DESPES and DESDIS with the commitments dated up to the end
// (DESPES.DATAE), then the reserve-commitment clause.
struct Anexo11Filtros
{
    QString VarFILTROD;
    QString VarFILTROF;
    QString VarFILTROR;
    QString filtroEmpenhos;
};

// The examples the grouping question shows: the first PODER with its NOME that has a unit in
// DESORC; the first PODER, ORGAO and NOME of TABORGAO that has one.
StatementQuery queryExemploPoder();
StatementQuery queryExemploOrgao();

// The lines (QueryAnexo11), one per expenditure budget line: ORG (PODER, or PODER and ORGAO),
// FICHA, CATEC and DOTAC (the initial appropriation). With a grouping every budgetary line of
// the entity (EXTRA 'N', VarFILTROF) is listed, with or without commitments, under the
// element's code with a zero sub-element ("3.3.90.39.00"), ordered by ORG, FICHA, CATEC. The
// default lines are grouped by PODER under the line's own CATEC, for the lines of categories 3,
// 4 and 9, ordered by PODER, CATEC, FICHA.
StatementQuery queryLinhas(AgrupamentoOrgao agrupamento, const QString &VarFILTROF);

// The names of the groups (qrOrgao: COD, NOME): TABPODER by PODER, or TABORGAO by PODER and
// ORGAO for the second grouping.
StatementQuery queryOrgaos(AgrupamentoOrgao agrupamento);
// The names of the elements (qrCatec: COD, NOME) from TABCATEC.
StatementQuery queryCatec();

// The six kinds of budget change (DESALD) summed per budget line (FICHA and VALORMAIS or
// VALORMENOS). Kinds up to 5 are supplementary credits on a line that had an initial
// appropriation or is not marked special, and special or extraordinary credits on a line created
// with none; kinds above 5 are reallocations. Increases and reductions apart (reductions are
// negative). With the run's VarFILTROF and VarFILTROR (changes up to the period's end).
enum class Alteracao {
    Query_dotac_mais,
    Query_dotac_menos,
    Query_dotac_mais_zero,
    Query_dotac_menos_zero,
    queryremaneja_mais,
    queryremaneja_menos,
};
inline constexpr Alteracao Alteracoes[] = {
    Alteracao::Query_dotac_mais,      Alteracao::Query_dotac_menos,
    Alteracao::Query_dotac_mais_zero, Alteracao::Query_dotac_menos_zero,
    Alteracao::queryremaneja_mais,    Alteracao::queryremaneja_menos,
};
// The dataset name of a kind of change ("Query_dotac_mais") and its result column ("VALORMAIS").
QString nomeAlteracao(Alteracao alteracao);
QString colunaAlteracao(Alteracao alteracao);
StatementQuery queryAlteracao(Alteracao alteracao, const QString &VarFILTROF,
                              const QString &VarFILTROR);

// The commitments per budget line (Query_Vadem: FICHA and VADEM) with the commitment filter.
StatementQuery queryVadem(const QString &filtroEmpenhos);

} // namespace tessela::budget

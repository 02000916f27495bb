// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexos.h"

#include "consolidation.h"
#include "publications.h"

#include <QList>

#include <stdexcept>
#include <vector>

namespace tessela::runs {

namespace {

const char *const Texts[EntryCount] = {
    "Anexo 01   - Demonstrativo Receita e Despesa Segundo Categoria Econômica",
    "Anexo 02A - Receita Segundo as Categorias Economicas",
    "Anexo 02B - Despesa Segundo as Categorias Economicas",
    "Anexo 02C - Natureza da Despesa por Orgão",
    "Anexo 02D - Natureza da Despesa por Unidade",
    "Anexo 02E - Natureza da Despesa por SubUnidade",
    "Anexo 06   - Programa de Trabalho",
    "Anexo 07   - Demonstrativo Funções, SubFunções e Programas por Projeto e Atividade",
    "Anexo 08   - Demonstrativo Despesa Conforme Vínculo com o Recurso",
    "Anexo 09   - Demonstrativo Despesa por Orgão e Funções",
    "Anexo 10   - Comparativo da Receita Orçada / Arrecadada",
    "Anexo 11   - Comparativo da Despesa Autorizada / Realizada",
    "Anexo 12   - Balanço Orçamentário",
    "Anexo 13   - Balanço Financeiro",
    "Anexo 14   - Balanço Patrimonial",
    "Anexo 15   - Demonstrativo da Variação Patrimonial",
    "Anexo 16   - Demonstrativo da Dívida Fundada Interna",
    "Anexo 17   - Demonstrativo da Dívida Flutuante",
    "Anexo 18   - Auxilio, Subvenções e Contribuições Concedidas",
    "Balanço e Análise",
    "Relatório da Situação Econômico-Financeira",
};

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

ClauseSpec clause(const char *group, const char *link, const char *entity, const char *date,
                  const char *keyword)
{
    return {utf8(group), utf8(link), utf8(entity), utf8(date), utf8(keyword)};
}

// The clause specs the entries share.
const ClauseSpec DisAnd = clause("RECDIS", "RECDIS", "RECDIS", "", "AND");
const ClauseSpec DesDisAnd = clause("DESDIS", "DESDIS", "DESDIS", "", "AND");
const ClauseSpec DespesDatae = clause("DESPES", "DESPES", "DESDIS", "DESPES.DATAE", "AND");
const ClauseSpec DespesNoDate = clause("DESPES", "DESPES", "DESDIS", "", "AND");
const ClauseSpec AWhere = clause("A", "A", "A", "", "WHERE");

ClauseStep R(const ClauseSpec &c)
{
    return {ClauseSide::R, c};
}

ClauseStep D(const ClauseSpec &c)
{
    return {ClauseSide::D, c};
}

// The exercises a row applies to, both ends included. Up to 2008 the balance statements are the
// old models; Anexo 17 before 2007 is the 2006 form.
struct Years
{
    int first = 0;
    int last = 9999;
};
constexpr Years Always{};
constexpr Years UpTo2006{0, 2006};
constexpr Years From2007{2007, 9999};
constexpr Years UpTo2008{0, 2008};
constexpr Years From2009{2009, 9999};

// One row of the selection list: what entry `index` runs in the exercises of `years` — its filter
// clauses in the order they are built, the form, its report, and how it is shown and published.
struct EntryRow
{
    int index = -1;
    Years years;
    QList<ClauseStep> clauses;
    const char *form = "";
    const char *reportName = ""; // empty for the forms with a screen of their own
    bool ownScreen = false;      // shown modally (Anexos 16 and 17)
    bool publishesItself = false;
};

const std::vector<EntryRow> &entryRows()
{
    static const std::vector<EntryRow> rows{
        {0, Always, {R(DisAnd), D(DesDisAnd)}, "TFrmAnexo01", "Relatorio"},
        {1, Always, {R(DisAnd), D(DesDisAnd)}, "TFrmAnexo02A", "Relatorio1"},
        {2, Always, {D(DespesDatae)}, "TFrmAnexo02B", "Relatorio2"},
        {3, Always, {D(DespesDatae)}, "TFrmAnexo02C", "relatorio3"},
        {4, Always, {D(DespesDatae)}, "TFrmAnexo02D", "relatorio4"},
        {5, Always, {D(DespesDatae)}, "TFrmAnexo02E", "RELATORIO5"},
        {6, Always, {D(DespesNoDate), R(DespesDatae)}, "TFrmAnexo06", "Relatorio6"},
        {7, Always, {D(DespesNoDate), R(DespesDatae)}, "TFrmAnexo07", "relatorio7"},
        {8, Always, {D(DesDisAnd)}, "TFrmAnexo08", "Relatorio8"},
        {9, Always, {D(DespesDatae)}, "TFrmAnexo09", "Relatorio9"},
        {10, Always, {R(DisAnd)}, "TFrmAnexo10", "Relatorio10"},
        {11, Always, {}, "TFrmAnexo11", "Relatorio11"},
        {12, UpTo2008, {D(AWhere)}, "TFrmAnexo12", "Relatorio12"},
        {12, From2009, {}, "TFrmBalancoOrcamentario", "Relatorio"},
        {13, UpTo2008, {D(AWhere)}, "TFrmAnexo13", "Relatorio13"},
        {13, From2009, {}, "TFrmBalancoFinanceiro", "Relatorio"},
        {14, UpTo2008, {D(AWhere)}, "TFrmAnexo14", "Relatorio14"},
        {14, From2009, {D(AWhere)}, "TFrmBalancoPatrimonialBal", "Relatorio"},
        {15, UpTo2008, {D(AWhere)}, "TFrmAnexo15", "Relatorio15"},
        {15, From2009, {D(AWhere)}, "TFrmBalancoVariacao", "Relatorio"},
        {16, Always, {D(AWhere)}, "TFrmAnexo16", "", true},
        {17, UpTo2006, {D(AWhere)}, "TFrmAnexo17_2006", "", true},
        {17, From2007, {D(AWhere)}, "TFrmAnexo17", "", true, true},
        {18,
         Always,
         {R(AWhere), D(clause("DESPES", "DESPES", "DESDIS", "A.DTPAG", "AND"))},
         "TFrmAnexo18",
         "Relatorio18"},
        {19, Always, {D(AWhere)}, "TFrmAnalise", "", false, true},
        {20, Always, {R(DisAnd), D(DesDisAnd)}, "TFrmSituacao", "Relatorio"},
    };
    return rows;
}

} // namespace

QString entryText(int index)
{
    if (index < 0 || index >= EntryCount)
        return {};
    return utf8(Texts[index]);
}

QString entryTextWithClosing(int index)
{
    switch (index) {
    case 12:
        return QStringLiteral("Anexo 12 - Balanço Orçamentário");
    case 13:
        return QStringLiteral("Anexo 13 - Balanço Financeiro");
    case 14:
        return QStringLiteral("Anexo 14 - Balanço Patrimonial");
    case 15:
        return QStringLiteral("Anexo 15 - Demonstrativo da Variação Patrimonial");
    case 16:
        return QStringLiteral("Anexo 16 - Demonstrativo da Dívida Fundada Interna");
    case 17:
        return QStringLiteral("Anexo 17 - Demonstrativo da Dívida Flutuante");
    case 19:
        return QStringLiteral("Balanço Analise");
    default:
        return entryText(index);
    }
}

QString entryTextWithUserFilter()
{
    return QStringLiteral(
        "(Não Disponivel - Esse relatório depende exclusivamente da finalização do diário)");
}

bool dependsOnClosing(int index)
{
    return (index >= 12 && index <= 17) || index == 19;
}

EntrySpec entrySpec(int index, int exercise)
{
    if (index < 0 || index >= EntryCount)
        throw std::out_of_range("demonstrativo fora da lista de demonstrativos");
    for (const EntryRow &row : entryRows()) {
        if (row.index != index || exercise < row.years.first || exercise > row.years.last)
            continue;
        EntrySpec e;
        e.index = index;
        const StatementPublication publication = publicationOf(index);
        e.code = publication.code;
        e.title = publication.title;
        e.clauses = row.clauses;
        e.form = QString::fromLatin1(row.form);
        if (*row.reportName)
            e.reportName = QString::fromLatin1(row.reportName);
        e.ownScreen = row.ownScreen;
        e.publishesItself = row.publishesItself;
        return e;
    }
    throw std::out_of_range("demonstrativo sem definição para o exercício");
}

QString fileCode(int index)
{
    if (index == 16)
        return QStringLiteral("BAL_ANX16");
    return entrySpec(index, 2009).code;
}

Clauses buildClauses(const EntrySpec &definition, ConsolidationScope &scope)
{
    Clauses out;
    for (const ClauseStep &step : definition.clauses) {
        const ClauseSpec &c = step.definition;
        const QString clause
            = scope.MontaFiltro(c.groupAlias, c.linkAlias, c.entityAlias, c.dateColumn, c.keyword);
        (step.side == ClauseSide::R ? out.VarFILTROR : out.VarFILTROD) = clause;
    }
    return out;
}

} // namespace tessela::runs

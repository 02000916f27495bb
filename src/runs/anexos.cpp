#include "anexos.h"

#include "consolidation.h"
#include "publications.h"

#include <QList>

#include <stdexcept>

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
    EntrySpec e;
    e.index = index;
    const StatementPublication publication = publicationOf(index);
    e.code = publication.code;
    e.title = publication.title;
    const bool old = exercise <= 2008;
    auto R = [&](const ClauseSpec &c) {
        e.clauses.append({ClauseSide::R, c});
    };
    auto D = [&](const ClauseSpec &c) {
        e.clauses.append({ClauseSide::D, c});
    };
    switch (index) {
    case 0:
        R(DisAnd);
        D(DesDisAnd);
        e.form = "TFrmAnexo01";
        e.reportName = "Relatorio";
        break;
    case 1:
        R(DisAnd);
        D(DesDisAnd);
        e.form = "TFrmAnexo02A";
        e.reportName = "Relatorio1";
        break;
    case 2:
        D(DespesDatae);
        e.form = "TFrmAnexo02B";
        e.reportName = "Relatorio2";
        break;
    case 3:
        D(DespesDatae);
        e.form = "TFrmAnexo02C";
        e.reportName = "relatorio3";
        break;
    case 4:
        D(DespesDatae);
        e.form = "TFrmAnexo02D";
        e.reportName = "relatorio4";
        break;
    case 5:
        D(DespesDatae);
        e.form = "TFrmAnexo02E";
        e.reportName = "RELATORIO5";
        break;
    case 6:
        D(DespesNoDate);
        R(DespesDatae);
        e.form = "TFrmAnexo06";
        e.reportName = "Relatorio6";
        break;
    case 7:
        D(DespesNoDate);
        R(DespesDatae);
        e.form = "TFrmAnexo07";
        e.reportName = "relatorio7";
        break;
    case 8:
        D(DesDisAnd);
        e.form = "TFrmAnexo08";
        e.reportName = "Relatorio8";
        break;
    case 9:
        D(DespesDatae);
        e.form = "TFrmAnexo09";
        e.reportName = "Relatorio9";
        break;
    case 10:
        R(DisAnd);
        e.form = "TFrmAnexo10";
        e.reportName = "Relatorio10";
        break;
    case 11:
        e.form = "TFrmAnexo11";
        e.reportName = "Relatorio11";
        break;
    case 12:
        if (old) {
            D(AWhere);
            e.form = "TFrmAnexo12";
            e.reportName = "Relatorio12";
        } else {
            e.form = "TFrmBalancoOrcamentario";
            e.reportName = "Relatorio";
        }
        break;
    case 13:
        if (old) {
            D(AWhere);
            e.form = "TFrmAnexo13";
            e.reportName = "Relatorio13";
        } else {
            e.form = "TFrmBalancoFinanceiro";
            e.reportName = "Relatorio";
        }
        break;
    case 14:
        D(AWhere);
        e.form = old ? "TFrmAnexo14" : "TFrmBalancoPatrimonialBal";
        e.reportName = old ? "Relatorio14" : "Relatorio";
        break;
    case 15:
        D(AWhere);
        e.form = old ? "TFrmAnexo15" : "TFrmBalancoVariacao";
        e.reportName = old ? "Relatorio15" : "Relatorio";
        break;
    case 16:
        D(AWhere);
        e.form = "TFrmAnexo16";
        e.ownScreen = true;
        break;
    case 17:
        D(AWhere);
        e.form = exercise > 2006 ? "TFrmAnexo17" : "TFrmAnexo17_2006";
        e.ownScreen = true;
        e.publishesItself = exercise > 2006;
        break;
    case 18:
        R(AWhere);
        D(clause("DESPES", "DESPES", "DESDIS", "A.DTPAG", "AND"));
        e.form = "TFrmAnexo18";
        e.reportName = "Relatorio18";
        break;
    case 19:
        D(AWhere);
        e.form = "TFrmAnalise";
        e.publishesItself = true;
        break;
    case 20:
        R(DisAnd);
        D(DesDisAnd);
        e.form = "TFrmSituacao";
        e.reportName = "Relatorio";
        break;
    }
    return e;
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

// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancestatements.h"

#include "balancoorcamentariolayout.h"
#include "formregistration.h"
#include "runcontext.h"
#include "titulorelatorio.h"
#include "uanalise.h"
#include "uanexo12.h"
#include "uanexo13.h"
#include "uanexo14.h"
#include "uanexo15.h"
#include "ubalancofinanceiro.h"
#include "ubalancoorcamentario.h"
#include "ubalancopatrimonialbal.h"
#include "ubalancovariacao.h"

namespace tessela::balance {

namespace {

// The old forms cover years 0 to this bound and the new ones start at the next year, so each year
// matches exactly one model.
constexpr int LastOldModel = 2008;
constexpr int FirstNewModel = 2009;

// Every balance descriptor depends on the closing. The list shows listText, or listTextClosing in
// the closing's list, and the publication carries the code and title.
StatementDescriptor closingEntry(int index, const char *listText, const char *closingText,
                                 const char *code, const char *title)
{
    StatementDescriptor d;
    d.entry = index;
    d.listText = QString::fromUtf8(listText);
    d.listTextClosing = QString::fromUtf8(closingText);
    d.dependsOnClosing = true;
    d.publication = {QString::fromUtf8(code), QString::fromUtf8(title)};
    return d;
}

// The title option of a 2009-model balance statement, asked with the rule of titulorelatorio.h.
StatementOption tituloBalanco(const char *padrao)
{
    // Uses the free tituloDigitado. The Balanço Orçamentário uses its form's own
    // TFrmBalancoOrcamentario::tituloDigitado instead.
    return options::titulo(QString::fromUtf8(padrao), &tituloDigitado);
}

// "transferencias": the Balanço Orçamentário outside the consolidated scope may leave the
// financial transfers out of its deficit or surplus.
StatementOption transferencias()
{
    // Asked only when the run's Tipo is not "CONSOLIDADO"; "sim" is the default. Both choices have
    // empty captions and map to the dialog's Yes and No buttons.
    StatementOption o;
    o.key = QStringLiteral("transferencias");
    o.title = QStringLiteral("Atenção");
    o.prompt = TFrmBalancoOrcamentario::perguntaTransferencias();
    o.description = QStringLiteral("incluir as transferências (interferências) financeiras no "
                                   "Balanço Orçamentário fora do consolidado");
    o.choices = {{QStringLiteral("sim"), QString(), DialogButton::Yes},
                 {QStringLiteral("nao"), QString(), DialogButton::No}};
    o.defaultValue = QStringLiteral("sim");
    o.applies = [](Tdm &, const RunContext &run) {
        return run.Tipo != QLatin1String("CONSOLIDADO");
    };
    return o;
}

// "modo": the Balanço Patrimonial's accounts analytic or synthetic.
StatementOption modo()
{
    // The Yes button stands for "analitico" and No for "sintetico". The same option is given to
    // both the old and new Balanço Patrimonial models.
    StatementOption o;
    o.key = QStringLiteral("modo");
    o.title = QStringLiteral("BALANÇO PATRIMONIAL");
    o.prompt = PerguntaModo;
    o.description = QStringLiteral("Balanço Patrimonial analítico ou sintético");
    o.icon = MessageIcon::Information;
    o.choices = {{QStringLiteral("analitico"), QStringLiteral("&ANALÍTICO"), DialogButton::Yes},
                 {QStringLiteral("sintetico"), QStringLiteral("&SINTÉTICO"), DialogButton::No}};
    o.defaultValue = QStringLiteral("analitico");
    return o;
}

} // namespace

void describeBalanceStatements(StatementCatalog &catalog)
{
    // Shared by every old model and by the new Patrimonial, Variação and Análise models. The new
    // Orçamentário and Financeiro models pass {} instead.
    const QList<ClauseStep> closingScope{expenditureClause(clauseSpec("A", "A", "A", "", "WHERE"))};
    const QString relatorio = QStringLiteral("Relatorio");

    // Entry 12 in the selection list. Only the 2009 model takes options: the title, transferencias
    // and the forecast option.
    StatementDescriptor orcamentario
        = closingEntry(12, "Anexo 12   - Balanço Orçamentário", "Anexo 12 - Balanço Orçamentário",
                       "BAL_ANX12", "ANEXO 12 - Balanço Orçamentário");
    StatementOption titulo
        = options::titulo(TituloPadrao, &TFrmBalancoOrcamentario::tituloDigitado);
    orcamentario.models
        = {forYears(formModel<TFrmAnexo12>(QStringLiteral("TFrmAnexo12"),
                                           QStringLiteral("Relatorio12"), closingScope),
                    0, LastOldModel),
           forYears(formModel<TFrmBalancoOrcamentario>(
                        QStringLiteral("TFrmBalancoOrcamentario"), relatorio, {},
                        {titulo, transferencias(), options::previsao()}),
                    FirstNewModel, 9999)};
    catalog.add(std::move(orcamentario));

    // Entry 13. The new model has only the title option, with an uppercase default text.
    StatementDescriptor financeiro
        = closingEntry(13, "Anexo 13   - Balanço Financeiro", "Anexo 13 - Balanço Financeiro",
                       "BAL_ANX13", "ANEXO 13 - Balanço Financeiro");
    financeiro.models
        = {forYears(formModel<TFrmAnexo13>(QStringLiteral("TFrmAnexo13"),
                                           QStringLiteral("Relatorio13"), closingScope),
                    0, LastOldModel),
           forYears(formModel<TFrmBalancoFinanceiro>(
                        QStringLiteral("TFrmBalancoFinanceiro"), relatorio, {},
                        {tituloBalanco("ANEXO 13 - BALANÇO FINANCEIRO")}),
                    FirstNewModel, 9999)};
    catalog.add(std::move(financeiro));

    // Entry 14. Both models ask modo; the new one also asks for a title.
    StatementDescriptor patrimonial
        = closingEntry(14, "Anexo 14   - Balanço Patrimonial", "Anexo 14 - Balanço Patrimonial",
                       "BAL_ANX14", "ANEXO 14 - Balanço Patrimonial");
    patrimonial.models
        = {forYears(formModel<TFrmAnexo14>(QStringLiteral("TFrmAnexo14"),
                                           QStringLiteral("Relatorio14"), closingScope, {modo()}),
                    0, LastOldModel),
           forYears(formModel<TFrmBalancoPatrimonialBal>(
                        QStringLiteral("TFrmBalancoPatrimonialBal"), relatorio, closingScope,
                        {tituloBalanco("ANEXO 14 - BALANÇO PATRIMONIAL"), modo()}),
                    FirstNewModel, 9999)};
    catalog.add(std::move(patrimonial));

    StatementDescriptor variacao
        = closingEntry(15, "Anexo 15   - Demonstrativo da Variação Patrimonial",
                       "Anexo 15 - Demonstrativo da Variação Patrimonial", "BAL_ANX15",
                       "ANEXO 15 - Demonstrativo da Variação Patrimonial");
    // The default title and the proposed one are different texts. Setting proposed afterwards
    // replaces the text that tituloBalanco proposed.
    StatementOption tituloVariacao
        = tituloBalanco("ANEXO 15 - DEMONSTRATIVO DA VARIAÇÃO PATRIMONIAL");
    tituloVariacao.proposed = QStringLiteral("ANEXO 15 - DEMONSTRATIVO DAS VARIACOES PATRIMONIAIS");
    variacao.models
        = {forYears(formModel<TFrmAnexo15>(QStringLiteral("TFrmAnexo15"),
                                           QStringLiteral("Relatorio15"), closingScope),
                    0, LastOldModel),
           forYears(formModel<TFrmBalancoVariacao>(QStringLiteral("TFrmBalancoVariacao"), relatorio,
                                                   closingScope, {tituloVariacao}),
                    FirstNewModel, 9999)};
    catalog.add(std::move(variacao));

    // Entry 19 has a single model with no year range and an empty report name. publishesItself is
    // set on that model.
    StatementDescriptor analise = closingEntry(19, "Balanço e Análise", "Balanço Analise",
                                               "BAL_ANX19", "ANEXO 19 - Balanço e Análise");
    StatementModel analiseModel
        = formModel<TFrmAnalise>(QStringLiteral("TFrmAnalise"), QString(), closingScope);
    analiseModel.publishesItself = true;
    analise.models = {analiseModel};
    catalog.add(std::move(analise));
}

void registerBalanceStatements(StatementRegistry &registry)
{
    // Registration is derived from the same description, so the catalog and the registry list the
    // same forms.
    registerDescribed(&describeBalanceStatements, registry);
}

} // namespace tessela::balance

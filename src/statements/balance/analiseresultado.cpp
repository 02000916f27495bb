// SPDX-License-Identifier: GPL-3.0-or-later

// The five sections of the balance analysis, each a step over the balances the run read: the
// budget, the financial statement, the patrimonial variations, the balance sheet, and the
// situations with the confirmation of the financial result.

#include "analisedata.h"

#include "numberformat.h"

#include <array>
#include <set>

namespace tessela::balance {

QString mensagemContaAusente(const QString &balco, const QString &nome)
{
    return QStringLiteral("<ERRO>\nCODIGO PATRIMONIAL \"") + balco + QStringLiteral(" - ") + nome
           + QStringLiteral("\" NÃO FOI ENCONTRADO DENTRO DO PLANO DE CONTAS!");
}

QStringList itensDeAviso()
{
    return {QStringLiteral("erro1"),  QStringLiteral("erro2"), QStringLiteral("erro2b"),
            QStringLiteral("erro3"),  QStringLiteral("erro4"), QStringLiteral("ERRO10"),
            QStringLiteral("erro20"), QStringLiteral("erro51")};
}

QStringList AnaliseResultado::avisos() const
{
    QStringList shown;
    for (const QString &name : itensDeAviso()) {
        const auto it = items.find(name);
        if (it != items.end() && it->second.visible)
            shown << name;
    }
    return shown;
}

namespace {

Money c2(Money value)
{
    return value.roundedToCents();
}

// Cut to whole cents, towards zero.
Money truncado(Money value)
{
    return Money::fromRaw(value.raw() / 100 * 100);
}

// Reads SALDO by code; a missing code is 0 and, unless it is read silently, its message is
// recorded the first time it is read.
class Saldos
{
public:
    Saldos(const AnaliseFontes &fontes, QStringList &ausentes)
        : m_saldos(fontes.saldos)
        , m_ausentes(ausentes)
    {}

    Money operator()(const char *code)
    {
        const QString balco = QLatin1String(code);
        const auto it = m_saldos.find(balco);
        if (it != m_saldos.end())
            return it->second;
        const QString nome = nomeContaResumo(balco);
        if (!nome.isEmpty() && m_avisadas.insert(balco).second)
            m_ausentes << mensagemContaAusente(balco, nome);
        return Money();
    }

private:
    const std::map<QString, Money> &m_saldos;
    QStringList &m_ausentes;
    std::set<QString> m_avisadas;
};

// Builds the item map of one run.
class Itens
{
public:
    explicit Itens(std::map<QString, AnaliseItem> &items)
        : m_items(items)
    {}
    void valor(const QString &name, Money value, bool underline = false)
    {
        m_items[name] = {formatoAnalise(value), true, underline};
    }
    void texto(const QString &name, const QString &text) { m_items[name] = {text, true, false}; }
    void oculto(const QString &name) { m_items[name].visible = false; }
    // An empty caption that does not print.
    void vazio(const QString &name) { m_items[name] = {QString(), false, false}; }
    // An item that keeps its design text and only prints or not.
    void visivel(const QString &name, bool visible) { m_items[name].visible = visible; }
    void sublinhado(const QString &name, bool underline) { m_items[name].underline = underline; }
    QString text(const QString &name) { return m_items[name].text.value_or(QString()); }

private:
    std::map<QString, AnaliseItem> &m_items;
};

// 1. The budget.

// The result of the budget's execution: the revenue collected against the expenditure executed.
// Their difference is the superávit (SO) or déficit (DO) the confirmation of section 5 carries.
void resultadoOrcamentario(Itens &item, AnaliseResultado &r, Money receitaArrecadada,
                           Money despesaExecutada)
{
    if (c2(receitaArrecadada) == c2(despesaExecutada)) {
        item.texto(QStringLiteral("PPDESU1"), QString());
        item.vazio(QStringLiteral("V5"));
        return;
    }
    const bool superavit = c2(receitaArrecadada) > c2(despesaExecutada);
    if (superavit)
        r.SO = receitaArrecadada - despesaExecutada;
    else
        r.DO = despesaExecutada - receitaArrecadada;
    const QString caption = superavit ? QStringLiteral("SUPERAVIT da Execução Orçamentaria")
                                      : QStringLiteral("DEFICIT da Execução Orçamentaria");
    const Money resultado = superavit ? r.SO : r.DO;
    item.texto(QStringLiteral("PPDESU1"), caption);
    item.valor(QStringLiteral("V5"), resultado);
    item.texto(QStringLiteral("SUPER50"), caption);
    item.valor(QStringLiteral("V50"), resultado);
}

// The revenue forecast and collected, the expenditure fixed and executed, and their result.
void balancoOrcamentario(Saldos &saldo, Itens &item, AnaliseResultado &r)
{
    item.valor(QStringLiteral("V1"), saldo("111000")); // receita prevista
    item.valor(QStringLiteral("V2"), saldo("121000")); // despesa fixada
    const Money receitaArrecadada = saldo("141000");
    const Money despesaExecutada = saldo("131000");
    item.valor(QStringLiteral("V3"), receitaArrecadada);
    item.valor(QStringLiteral("V4"), despesaExecutada);
    resultadoOrcamentario(item, r, receitaArrecadada, despesaExecutada);
}

// 2. The financial statement.

// What the financial statement moves: the cash available at the opening, what came in (budget
// and extra-budget revenue) and what went out (budget and extra-budget expenditure).
struct MovimentoFinanceiro
{
    Money disponivelAnterior;
    Money receitaOrcamentaria;
    Money receitaExtraOrcamentaria;
    Money despesaOrcamentaria;
    Money despesaExtraOrcamentaria;

    Money ingressos() const { return c2(receitaOrcamentaria + receitaExtraOrcamentaria); }
    Money disponivelMaisIngressos() const
    {
        return c2(disponivelAnterior + receitaOrcamentaria + receitaExtraOrcamentaria);
    }
    Money dispendios() const { return c2(despesaOrcamentaria + despesaExtraOrcamentaria); }
    // The cash left for the next exercise, as computed.
    Money disponivelSeguinte() const { return disponivelMaisIngressos() - dispendios(); }
};

MovimentoFinanceiro lerMovimentoFinanceiro(Saldos &saldo)
{
    MovimentoFinanceiro m;
    m.disponivelAnterior = saldo("261000");
    m.receitaOrcamentaria = saldo("220000");
    m.receitaExtraOrcamentaria = saldo("240000");
    m.despesaOrcamentaria = saldo("210000");
    m.despesaExtraOrcamentaria = saldo("230000");
    return m;
}

// The closing account of the cash for the next exercise must hold the cash computed.
void conferirSaldoParaExercicioSeguinte(Itens &item, Money disponivelSeguinte,
                                        Money saldoRegistrado)
{
    if (c2(disponivelSeguinte) != c2(saldoRegistrado)) {
        item.visivel(QStringLiteral("erro1"), true);
        item.valor(QStringLiteral("V13b"), saldoRegistrado, true);
    } else {
        item.visivel(QStringLiteral("erro1"), false);
        item.oculto(QStringLiteral("V13b"));
    }
}

// The cash of the bank accounts must be the cash computed.
void conferirDisponivelDosBancos(Itens &item, Money disponivelSeguinte, Money disponivelBancos)
{
    if (c2(disponivelSeguinte) != c2(disponivelBancos)) {
        item.texto(QStringLiteral("erro2"),
                   QStringLiteral("!!! Disponibilidade do balanço diferente do disponível do "
                                  "contas(")
                       + formatFloat(QStringLiteral("#,0.00"), disponivelBancos)
                       + QStringLiteral("). . . "));
        item.visivel(QStringLiteral("erro2b"), true);
        item.valor(QStringLiteral("V13c"), disponivelBancos, true);
    } else {
        item.oculto(QStringLiteral("erro2"));
        item.visivel(QStringLiteral("erro2b"), false);
        item.oculto(QStringLiteral("V13c"));
    }
}

// One amount printed by both the budget and the financial statement, compared as printed: when
// they differ both are underlined and the warning prints.
void conferirMesmoValorImpresso(Itens &item, const QString &financeiro, const QString &orcamentario,
                                const QString &aviso)
{
    const bool difere = item.text(financeiro) != item.text(orcamentario);
    item.sublinhado(financeiro, difere);
    item.sublinhado(orcamentario, difere);
    item.visivel(aviso, difere);
}

// What was available, plus what came in, less what went out; the cash so computed (W) checked
// against its closing account and the bank accounts, and the budget revenue and expenditure
// against the budget's.
void balancoFinanceiro(Saldos &saldo, Itens &item, Money disponivelBancos, AnaliseResultado &r)
{
    const MovimentoFinanceiro m = lerMovimentoFinanceiro(saldo);
    item.valor(QStringLiteral("V6"), m.disponivelAnterior);
    item.valor(QStringLiteral("V7"), m.receitaOrcamentaria);
    item.valor(QStringLiteral("V8"), m.receitaExtraOrcamentaria);
    item.valor(QStringLiteral("V9"), m.ingressos());
    item.valor(QStringLiteral("V10"), m.disponivelMaisIngressos());
    item.valor(QStringLiteral("V11"), m.despesaOrcamentaria);
    item.valor(QStringLiteral("V12"), m.despesaExtraOrcamentaria);
    item.valor(QStringLiteral("V13"), m.dispendios());
    r.W = m.disponivelSeguinte();
    item.valor(QStringLiteral("V13a"), r.W);
    conferirSaldoParaExercicioSeguinte(item, r.W, saldo("250000"));
    conferirDisponivelDosBancos(item, r.W, disponivelBancos);
    conferirMesmoValorImpresso(item, QStringLiteral("V7"), QStringLiteral("V3"),
                               QStringLiteral("erro3"));
    conferirMesmoValorImpresso(item, QStringLiteral("V11"), QStringLiteral("V4"),
                               QStringLiteral("erro4"));
}

// 3. The patrimonial variations.

// One side of the variations: its four accounts and the items that print them.
struct LadoDasVariacoes
{
    std::array<const char *, 4> contas;
    std::array<const char *, 4> itens;
};

// Each side, in the chart's order: the budget's execution, its patrimonial mutations, the
// autarquias' incorporated results and the variations independent of the budget.
const LadoDasVariacoes VariacoesAtivas
    = {{"411000", "412000", "470000", "430000"}, {"V14", "V15", "V16", "V17"}};
const LadoDasVariacoes VariacoesPassivas
    = {{"421000", "422000", "462000", "440000"}, {"V19", "V20", "V21", "V22"}};

// Prints one side's accounts and returns their sum.
Money variacoes(Saldos &saldo, Itens &item, const LadoDasVariacoes &lado)
{
    Money soma;
    for (std::size_t i = 0; i < lado.contas.size(); ++i) {
        const Money valor = saldo(lado.contas[i]);
        soma += valor;
        item.valor(QLatin1String(lado.itens[i]), valor);
    }
    return soma;
}

// The economic result of the exercise, the difference of the two sides. Without the autarquias'
// incorporated results it must stand in the result account: 461000 for a superávit, 451000 for a
// déficit.
void resultadoEconomico(Saldos &saldo, Itens &item, Money ativas, Money passivas)
{
    if (c2(ativas) == c2(passivas)) {
        item.texto(QStringLiteral("super2"), QString());
        item.vazio(QStringLiteral("V24"));
        item.visivel(QStringLiteral("ERRO10"), false);
        item.oculto(QStringLiteral("V24B"));
        return;
    }
    const bool superavit = c2(ativas) > c2(passivas);
    const QString caption = superavit ? QStringLiteral("SUPERAVIT Econômico do Exercício")
                                      : QStringLiteral("DEFICIT Econômico do Exercício");
    const Money resultado = superavit ? ativas - passivas : passivas - ativas;
    item.texto(QStringLiteral("super2"), caption);
    item.valor(QStringLiteral("V24"), resultado);
    item.texto(QStringLiteral("super41"), caption);
    item.valor(QStringLiteral("V41"), resultado);
    const Money contaDeResultado = superavit ? saldo("461000") : saldo("451000");
    const Money ativasSemIncorporacao = ativas - saldo("470000");
    const Money passivasSemResultado = passivas - saldo("462000");
    const Money esperado = superavit ? ativasSemIncorporacao - passivasSemResultado
                                     : passivasSemResultado - ativasSemIncorporacao;
    const bool difere = formatoAnalise(contaDeResultado) != formatoAnalise(esperado);
    item.visivel(QStringLiteral("ERRO10"), difere);
    if (difere)
        item.valor(QStringLiteral("V24B"), contaDeResultado);
    else
        item.oculto(QStringLiteral("V24B"));
}

// The active (VA) and passive (VP) variations and the economic result.
void variacoesPatrimoniais(Saldos &saldo, Itens &item, AnaliseResultado &r)
{
    r.VA = variacoes(saldo, item, VariacoesAtivas);
    r.VP = variacoes(saldo, item, VariacoesPassivas);
    item.valor(QStringLiteral("V18"), r.VA);
    item.valor(QStringLiteral("V23"), r.VP);
    resultadoEconomico(saldo, item, r.VA, r.VP);
}

// 4. The balance sheet.

// The net worth: the ativo real líquido when the assets exceed the liabilities, the passivo real
// descoberto otherwise. It must stand in 361101 (the ativo real líquido without the autarquias')
// or in 351101, equal either cut or rounded to cents.
void saldoPatrimonial(Saldos &saldo, Itens &item, Money ativo, Money passivo,
                      Money ativoRealLiquidoAutarquias)
{
    if (c2(ativo) == c2(passivo)) {
        item.vazio(QStringLiteral("erro20"));
        item.oculto(QStringLiteral("v33b"));
        return;
    }
    Money apurado, registrado;
    if (c2(ativo) > c2(passivo)) {
        item.texto(QStringLiteral("ATIVO"), QStringLiteral("ATIVO REAL LIQUIDO"));
        item.valor(QStringLiteral("V33"), ativo - passivo);
        apurado = ativo - passivo - ativoRealLiquidoAutarquias;
        registrado = saldo("361101");
    } else {
        item.texto(QStringLiteral("ATIVO"), QStringLiteral("PASSIVO DESCOBERTO"));
        item.valor(QStringLiteral("V33"), passivo - ativo);
        apurado = passivo - ativo;
        registrado = saldo("351101");
    }
    const bool difere = truncado(apurado) != truncado(registrado) && c2(apurado) != c2(registrado);
    item.visivel(QStringLiteral("erro20"), difere);
    if (difere)
        item.valor(QStringLiteral("v33b"), registrado);
    else
        item.oculto(QStringLiteral("v33b"));
}

// The assets (AT: financial, the autarquias', permanent) against the liabilities (PT: financial,
// the autarquias' ativo real líquido, permanent), and the net worth.
void balancoPatrimonial(Saldos &saldo, Itens &item, AnaliseResultado &r)
{
    const Money ativoFinanceiro = saldo("310000");
    const Money autarquias = saldo("334500");
    const Money ativoPermanente = saldo("330000");
    r.AT = ativoFinanceiro + autarquias + ativoPermanente;
    const Money passivoFinanceiro = saldo("320000");
    const Money ativoRealLiquidoAutarquias = saldo("362000");
    const Money passivoPermanente = saldo("340000");
    r.PT = passivoFinanceiro + ativoRealLiquidoAutarquias + passivoPermanente;
    item.valor(QStringLiteral("V25"), ativoFinanceiro);
    item.valor(QStringLiteral("V26"), autarquias);
    item.valor(QStringLiteral("V27"), ativoPermanente);
    item.valor(QStringLiteral("V28"), r.AT);
    item.valor(QStringLiteral("V29"), passivoFinanceiro);
    item.valor(QStringLiteral("V30"), ativoRealLiquidoAutarquias);
    item.valor(QStringLiteral("V31"), passivoPermanente);
    item.valor(QStringLiteral("V32"), r.PT);
    saldoPatrimonial(saldo, item, r.AT, r.PT, ativoRealLiquidoAutarquias);
}

// 5. Situations and confirmation.

// The financial situation at the closing: the financial assets against the financial liabilities.
struct SituacaoFinanceira
{
    Money ativoFinanceiro;
    Money passivoFinanceiro;

    bool deficit() const { return c2(passivoFinanceiro) > c2(ativoFinanceiro); }
    bool superavit() const { return c2(ativoFinanceiro) > c2(passivoFinanceiro); }
    Money saldo() const { return ativoFinanceiro - passivoFinanceiro; }
};

// The previous exercise's assets and liabilities (financial and permanent) from the opening
// entries, and its ativo real líquido or passivo descoberto.
void situacaoPatrimonialAnterior(Itens &item, const AnaliseFontes &fontes)
{
    item.valor(QStringLiteral("V34"), fontes.AFA);
    item.valor(QStringLiteral("V35"), fontes.APA);
    const Money ativoAnterior = fontes.AFA + fontes.APA;
    item.valor(QStringLiteral("V36"), ativoAnterior);
    item.valor(QStringLiteral("V37"), fontes.PFA);
    item.valor(QStringLiteral("V38"), fontes.PPA);
    const Money passivoAnterior = fontes.PFA + fontes.PPA;
    item.valor(QStringLiteral("V39"), passivoAnterior);
    if (c2(ativoAnterior) == c2(passivoAnterior)) {
        item.oculto(QStringLiteral("super40"));
        item.oculto(QStringLiteral("V40"));
    } else if (c2(ativoAnterior) > c2(passivoAnterior)) {
        item.texto(QStringLiteral("super40"), QStringLiteral("Ativo Real Liquido Exerc Anter"));
        item.valor(QStringLiteral("V40"), ativoAnterior - passivoAnterior);
    } else {
        item.texto(QStringLiteral("super40"), QStringLiteral("Passivo Descoberto Exerc Anter"));
        item.valor(QStringLiteral("V40"), passivoAnterior - ativoAnterior);
    }
}

// The financial superávit or déficit of the exercise.
void situacaoFinanceiraDoExercicio(Itens &item, const SituacaoFinanceira &situacao)
{
    item.valor(QStringLiteral("V42"), situacao.ativoFinanceiro);
    item.valor(QStringLiteral("V43"), situacao.passivoFinanceiro);
    if (situacao.deficit()) {
        item.texto(QStringLiteral("super44"), QStringLiteral("DEFICIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V44"), situacao.passivoFinanceiro - situacao.ativoFinanceiro);
    } else if (situacao.superavit()) {
        item.texto(QStringLiteral("super44"), QStringLiteral("SUPERAVIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V44"), situacao.saldo());
    }
}

// The previous exercise's financial superávit (SA) or déficit (DA), from its financial assets and
// liabilities.
void resultadoFinanceiroAnterior(Itens &item, const AnaliseFontes &fontes, AnaliseResultado &r)
{
    item.valor(QStringLiteral("V45"), fontes.AFA);
    item.valor(QStringLiteral("V46"), fontes.PFA);
    if (c2(fontes.PFA) > c2(fontes.AFA)) {
        r.DA = fontes.PFA - fontes.AFA;
        item.texto(QStringLiteral("SUPER47"), QStringLiteral("DEFICIT DO EXERCICIO ANTERIOR"));
        item.valor(QStringLiteral("V47"), r.DA);
    } else if (c2(fontes.AFA) > c2(fontes.PFA)) {
        r.SA = fontes.AFA - fontes.PFA;
        item.texto(QStringLiteral("SUPER47"), QStringLiteral("SUPERAVIT DO EXERCICIO ANTERIOR"));
        item.valor(QStringLiteral("V47"), r.SA);
    }
}

// The financial result confirmed: the previous exercise's, the budget's and the variations'. As a
// superávit it is (VAF + SA + SO) − (VPF + DA + DO), as a déficit the same reversed; a negative
// superávit is a déficit and prints as one, so no amount under a caption is negative. It must
// reach the financial situation of the exercise.
void confirmacaoDoResultadoFinanceiro(Itens &item, const AnaliseFontes &fontes,
                                      const AnaliseResultado &r, const SituacaoFinanceira &situacao)
{
    item.valor(QStringLiteral("V48"), fontes.VPF);
    item.valor(QStringLiteral("V49"), fontes.VAF);
    const Money confirmado = (fontes.VAF + r.SA + r.SO) - (fontes.VPF + r.DA + r.DO);
    const bool deficitConfirmado
        = c2(confirmado) < Money() || (c2(confirmado) == Money() && situacao.deficit());
    if (deficitConfirmado) {
        item.texto(QStringLiteral("SUPER51"), QStringLiteral("DEFICIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V51"), -confirmado);
    } else {
        item.texto(QStringLiteral("SUPER51"), QStringLiteral("SUPERAVIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V51"), confirmado);
    }
    item.visivel(QStringLiteral("erro51"), c2(confirmado) != c2(situacao.saldo()));
}

} // namespace

AnaliseResultado computeAnalise(const AnaliseFontes &fontes)
{
    AnaliseResultado r;
    Saldos saldo(fontes, r.contasAusentes);
    Itens item(r.items);
    balancoOrcamentario(saldo, item, r);
    balancoFinanceiro(saldo, item, fontes.disponivelContas, r);
    variacoesPatrimoniais(saldo, item, r);
    balancoPatrimonial(saldo, item, r);
    const SituacaoFinanceira situacao{saldo("310000"), saldo("320000")};
    situacaoPatrimonialAnterior(item, fontes);
    situacaoFinanceiraDoExercicio(item, situacao);
    resultadoFinanceiroAnterior(item, fontes, r);
    confirmacaoDoResultadoFinanceiro(item, fontes, r, situacao);
    return r;
}

} // namespace tessela::balance

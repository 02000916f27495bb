// SPDX-License-Identifier: GPL-3.0-or-later

#include "analisedata.h"

#include "analisequeries.h"
#include "connection.h"
#include "numberformat.h"
#include "preparedstatement.h"
#include "transaction.h"

#include <set>

namespace tessela::balance {

namespace {

// The summary accounts in the order the sections read them, with the name their
// missing-account message gives. An empty name: read silently as 0 when missing (the check
// accounts of the economic result and of the net worth).
struct Conta
{
    const char *balco;
    const char *nome;
};

const Conta Contas[] = {
    // Budget.
    {"111000", "RECEITA PREVISTA"},
    {"121000", "DESPESA PREVISTA"},
    {"141000", "RECEITA ORÇAMENTÁRIA"},
    {"131000", "DESPESA ORÇAMENTÁRIA"},
    // Financial.
    {"261000", "Disponivel do Exerc Anterior"},
    {"220000", "Receita Orcamentaria"},
    {"240000", "RECEITA EXTRA-ORÇAMENTÁRIA"},
    {"210000", "210000"},
    {"230000", "DESPESA EXTRA-ORÇAMENTÁRIA"},
    {"250000", "SALDO P/ EXERCICIO SEGUINTE"},
    // Patrimonial variations: active, then passive.
    {"411000", "Receita Orcamentaria"},
    {"412000", "Mutac Patrim (Exec Orcam)"},
    {"470000", "Incorporação Resultado Autarquia"},
    {"430000", "Indep Exerc Orçamentaria"},
    {"421000", "Result Exerc Orcamentario"},
    {"422000", "Mutac Patrim (Exec Orcam)"},
    {"462000", "Incorp Result Autarquia"},
    {"440000", "Indep Exec Orçamentaria"},
    {"461000", ""},
    {"451000", ""},
    // Balance sheet.
    {"310000", "Ativo Financeiro"},
    {"334500", "Autarquias"},
    {"330000", "Ativo Permanente"},
    {"320000", "Passivo Financeiro"},
    {"362000", "Ativo Real Liquido Autarquias"},
    {"340000", "Passivo Permanente"},
    {"361101", ""},
    {"351101", ""},
};

QString nomeDe(const QString &balco)
{
    for (const Conta &c : Contas)
        if (balco == QLatin1String(c.balco))
            return QString::fromUtf8(c.nome);
    return balco;
}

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
        const QString nome = nomeDe(balco);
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

} // namespace

QStringList contasResumo()
{
    QStringList codes;
    for (const Conta &c : Contas)
        codes << QLatin1String(c.balco);
    return codes;
}

AnaliseFontes readAnaliseFontes(sql::Connection &connection, QDate dataFinal,
                                const QString &filtroCondia, const QString &filtroDescon)
{
    const QList<StatementQuery> queries
        = analiseQueries(contasResumo(), dataFinal, filtroCondia, filtroDescon);
    AnaliseFontes f;
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    {
        sql::ResultSet rs = connection.prepare(tx, queries[0].text).open(tx, queries[0].params);
        while (rs.next())
            f.saldos[rs.value(0).toString().trimmed()] = rs.value(1).toMoney();
    }
    {
        sql::ResultSet rs = connection.prepare(tx, queries[1].text).open(tx, queries[1].params);
        if (rs.next())
            f.disponivelContas = rs.value(0).toMoney();
    }
    {
        sql::ResultSet rs = connection.prepare(tx, queries[2].text).open(tx, queries[2].params);
        if (rs.next()) {
            Money *sums[] = {&f.AFA, &f.APA, &f.PFA, &f.PPA, &f.VPF, &f.VAF};
            for (int i = 0; i < 6; ++i)
                *sums[i] = rs.value(i).toMoney();
        }
    }
    tx.commit();
    return f;
}

QString formatoAnalise(Money value)
{
    return formatFloat(QStringLiteral("#,##0.00"), value);
}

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

AnaliseResultado computeAnalise(const AnaliseFontes &fontes)
{
    AnaliseResultado r;
    Saldos saldo(fontes, r.contasAusentes);
    Itens item(r.items);

    // 1. Budget: the executed revenue against the executed expenditure.
    item.valor(QStringLiteral("V1"), saldo("111000"));
    item.valor(QStringLiteral("V2"), saldo("121000"));
    const Money RO = saldo("141000");
    const Money DOR = saldo("131000");
    item.valor(QStringLiteral("V3"), RO);
    item.valor(QStringLiteral("V4"), DOR);
    if (c2(RO) == c2(DOR)) {
        item.texto(QStringLiteral("PPDESU1"), QString());
        item.vazio(QStringLiteral("V5"));
    } else {
        QString caption;
        Money result;
        if (c2(RO) > c2(DOR)) {
            r.SO = RO - DOR;
            caption = QStringLiteral("SUPERAVIT da Execução Orçamentaria");
            result = r.SO;
        } else {
            r.DO = DOR - RO;
            caption = QStringLiteral("DEFICIT da Execução Orçamentaria");
            result = r.DO;
        }
        item.texto(QStringLiteral("PPDESU1"), caption);
        item.valor(QStringLiteral("V5"), result);
        item.texto(QStringLiteral("SUPER50"), caption);
        item.valor(QStringLiteral("V50"), result);
    }

    // 2. Financial: what was available, plus what came in, less what went out.
    const Money A = saldo("261000");
    const Money B = saldo("220000");
    const Money C = saldo("240000");
    const Money E = saldo("210000");
    const Money G = saldo("230000");
    item.valor(QStringLiteral("V6"), A);
    item.valor(QStringLiteral("V7"), B);
    item.valor(QStringLiteral("V8"), C);
    item.valor(QStringLiteral("V9"), c2(B + C));
    item.valor(QStringLiteral("V10"), c2(A + B + C));
    item.valor(QStringLiteral("V11"), E);
    item.valor(QStringLiteral("V12"), G);
    item.valor(QStringLiteral("V13"), c2(E + G));
    r.W = c2(A + B + C) - c2(E + G);
    item.valor(QStringLiteral("V13a"), r.W);
    // The closing account of the cash for the next exercise.
    const Money S = saldo("250000");
    if (c2(r.W) != c2(S)) {
        item.visivel(QStringLiteral("erro1"), true);
        item.valor(QStringLiteral("V13b"), S, true);
    } else {
        item.visivel(QStringLiteral("erro1"), false);
        item.oculto(QStringLiteral("V13b"));
    }
    // The cash of the bank accounts.
    const Money F = fontes.disponivelContas;
    if (c2(r.W) != c2(F)) {
        item.texto(QStringLiteral("erro2"),
                   QStringLiteral("!!! Disponibilidade do balanço diferente do disponível do "
                                  "contas(")
                       + formatFloat(QStringLiteral("#,0.00"), F) + QStringLiteral("). . . "));
        item.visivel(QStringLiteral("erro2b"), true);
        item.valor(QStringLiteral("V13c"), F, true);
    } else {
        item.oculto(QStringLiteral("erro2"));
        item.visivel(QStringLiteral("erro2b"), false);
        item.oculto(QStringLiteral("V13c"));
    }
    // The budget revenue and expenditure of both statements, compared as printed.
    const bool receitaDifere = item.text(QStringLiteral("V7")) != item.text(QStringLiteral("V3"));
    item.sublinhado(QStringLiteral("V7"), receitaDifere);
    item.sublinhado(QStringLiteral("V3"), receitaDifere);
    item.visivel(QStringLiteral("erro3"), receitaDifere);
    const bool despesaDifere = item.text(QStringLiteral("V11")) != item.text(QStringLiteral("V4"));
    item.sublinhado(QStringLiteral("V11"), despesaDifere);
    item.sublinhado(QStringLiteral("V4"), despesaDifere);
    item.visivel(QStringLiteral("erro4"), despesaDifere);

    // 3. Patrimonial variations.
    const char *const ativas[] = {"411000", "412000", "470000", "430000"};
    const char *const passivas[] = {"421000", "422000", "462000", "440000"};
    const char *const ativasItens[] = {"V14", "V15", "V16", "V17"};
    const char *const passivasItens[] = {"V19", "V20", "V21", "V22"};
    for (int i = 0; i < 4; ++i) {
        const Money v = saldo(ativas[i]);
        r.VA += v;
        item.valor(QLatin1String(ativasItens[i]), v);
    }
    for (int i = 0; i < 4; ++i) {
        const Money v = saldo(passivas[i]);
        r.VP += v;
        item.valor(QLatin1String(passivasItens[i]), v);
    }
    item.valor(QStringLiteral("V18"), r.VA);
    item.valor(QStringLiteral("V23"), r.VP);
    if (c2(r.VA) == c2(r.VP)) {
        item.texto(QStringLiteral("super2"), QString());
        item.vazio(QStringLiteral("V24"));
        item.visivel(QStringLiteral("ERRO10"), false);
        item.oculto(QStringLiteral("V24B"));
    } else {
        // The result without the autarquias' incorporated results must stand in the result
        // account: 461000 for a surplus, 451000 for a deficit.
        const bool superavit = c2(r.VA) > c2(r.VP);
        const QString caption = superavit ? QStringLiteral("SUPERAVIT Econômico do Exercício")
                                          : QStringLiteral("DEFICIT Econômico do Exercício");
        const Money resultado = superavit ? r.VA - r.VP : r.VP - r.VA;
        item.texto(QStringLiteral("super2"), caption);
        item.valor(QStringLiteral("V24"), resultado);
        item.texto(QStringLiteral("super41"), caption);
        item.valor(QStringLiteral("V41"), resultado);
        const Money X = superavit ? saldo("461000") : saldo("451000");
        const Money ativasSemIncorporacao = r.VA - saldo("470000");
        const Money passivasSemResultado = r.VP - saldo("462000");
        const Money esperado = superavit ? ativasSemIncorporacao - passivasSemResultado
                                         : passivasSemResultado - ativasSemIncorporacao;
        const bool difere = formatoAnalise(X) != formatoAnalise(esperado);
        item.visivel(QStringLiteral("ERRO10"), difere);
        if (difere)
            item.valor(QStringLiteral("V24B"), X);
        else
            item.oculto(QStringLiteral("V24B"));
    }

    // 4. Balance sheet.
    const Money ativoFinanceiro = saldo("310000");
    const Money autarquias = saldo("334500");
    const Money ativoPermanente = saldo("330000");
    r.AT = ativoFinanceiro + autarquias + ativoPermanente;
    const Money passivoFinanceiro = saldo("320000");
    const Money ARLA = saldo("362000");
    const Money passivoPermanente = saldo("340000");
    r.PT = passivoFinanceiro + ARLA + passivoPermanente;
    item.valor(QStringLiteral("V25"), ativoFinanceiro);
    item.valor(QStringLiteral("V26"), autarquias);
    item.valor(QStringLiteral("V27"), ativoPermanente);
    item.valor(QStringLiteral("V28"), r.AT);
    item.valor(QStringLiteral("V29"), passivoFinanceiro);
    item.valor(QStringLiteral("V30"), ARLA);
    item.valor(QStringLiteral("V31"), passivoPermanente);
    item.valor(QStringLiteral("V32"), r.PT);
    if (c2(r.AT) == c2(r.PT)) {
        item.vazio(QStringLiteral("erro20"));
        item.oculto(QStringLiteral("v33b"));
    } else {
        // The net worth must stand in 361101 (ativo real líquido, without the autarquias') or
        // in 351101 (passivo real descoberto).
        const bool ativoReal = c2(r.AT) > c2(r.PT);
        Money O, R;
        if (ativoReal) {
            item.texto(QStringLiteral("ATIVO"), QStringLiteral("ATIVO REAL LIQUIDO"));
            item.valor(QStringLiteral("V33"), r.AT - r.PT);
            O = r.AT - r.PT - ARLA;
            R = saldo("361101");
        } else {
            item.texto(QStringLiteral("ATIVO"), QStringLiteral("PASSIVO DESCOBERTO"));
            item.valor(QStringLiteral("V33"), r.PT - r.AT);
            O = r.PT - r.AT;
            R = saldo("351101");
        }
        // Equal either cut or rounded to cents.
        const bool difere = truncado(O) != truncado(R) && c2(O) != c2(R);
        item.visivel(QStringLiteral("erro20"), difere);
        if (difere)
            item.valor(QStringLiteral("v33b"), R);
        else
            item.oculto(QStringLiteral("v33b"));
    }

    // 5. Situations and confirmation.
    const Money AFE = saldo("310000");
    const Money PFE = saldo("320000");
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
    item.valor(QStringLiteral("V42"), AFE);
    item.valor(QStringLiteral("V43"), PFE);
    const bool deficitFinanceiro = c2(PFE) > c2(AFE);
    if (deficitFinanceiro) {
        item.texto(QStringLiteral("super44"), QStringLiteral("DEFICIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V44"), PFE - AFE);
    } else if (c2(AFE) > c2(PFE)) {
        item.texto(QStringLiteral("super44"), QStringLiteral("SUPERAVIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V44"), AFE - PFE);
    }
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
    item.valor(QStringLiteral("V48"), fontes.VPF);
    item.valor(QStringLiteral("V49"), fontes.VAF);
    // The financial result confirmed: the previous exercise's, the budget's and the variations'.
    // As a surplus it is (VAF + SA + SO) − (VPF + DA + DO), as a deficit the same reversed; a
    // negative surplus is a deficit and prints as one, so no amount under a caption is negative.
    const Money confirmado = (fontes.VAF + r.SA + r.SO) - (fontes.VPF + r.DA + r.DO);
    const bool deficitConfirmado
        = c2(confirmado) < Money() || (c2(confirmado) == Money() && deficitFinanceiro);
    if (deficitConfirmado) {
        item.texto(QStringLiteral("SUPER51"), QStringLiteral("DEFICIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V51"), -confirmado);
    } else {
        item.texto(QStringLiteral("SUPER51"), QStringLiteral("SUPERAVIT FINANCEIRO DO EXERCÍCIO"));
        item.valor(QStringLiteral("V51"), confirmado);
    }
    // The confirmation must reach the financial situation of the exercise (AFE − PFE).
    item.visivel(QStringLiteral("erro51"), c2(confirmado) != c2(AFE - PFE));
    return r;
}

} // namespace tessela::balance

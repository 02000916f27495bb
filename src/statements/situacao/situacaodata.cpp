// SPDX-License-Identifier: GPL-3.0-or-later

#include "situacaodata.h"

#include "balancingline.h"
#include "dataset.h"

#include <QJsonArray>

#include <algorithm>

namespace tessela::situacao {

namespace {

using Valores = std::vector<std::optional<Money>>;

// Field names shared by defineLinhasFields and fillLinhas; a name written in one must be defined
// by the other.
const QString SECAO = QStringLiteral("SECAO");
const QString TITULO = QStringLiteral("TITULO");
const QString TIPO = QStringLiteral("TIPO");
const QString DESCRICAO = QStringLiteral("DESCRICAO");
const QString TRACO = QStringLiteral("TRACO");

// Builds a numbered field name, for example campo("A", 3) gives "A3".
QString campo(const char *prefix, int column)
{
    return QLatin1String(prefix) + QString::number(column);
}

// The value vector may be shorter than the section's columns, and a null entry leaves its cell
// empty. A non-empty entry of textos is written to the same column's text field instead.
Linha valor(const QString &descricao, Valores valores, Linha::Tipo tipo = Linha::Tipo::Valor,
            QStringList textos = {})
{
    Linha linha;
    linha.tipo = tipo;
    linha.descricao = descricao;
    linha.valores = std::move(valores);
    linha.textos = std::move(textos);
    return linha;
}

// A note carries only its text; with no values, fillLinhas writes no amount field for it.
Linha nota(const QString &texto)
{
    Linha linha;
    linha.tipo = Linha::Tipo::Nota;
    linha.descricao = texto;
    return linha;
}

// Put in the text field of cells whose amount is left null because the restos were not computed.
const QString NaoApurado = QStringLiteral("não apurado");
// Both a cell text and a marker: evolucao checks semSaldo for it to decide whether to print the
// dash note.
const QString Traco = QStringLiteral("—");

// "(1) Execução da receita = Receita arrecadada / Previsão atualizada da receita".
QString rodape(int numero, const Quociente &q)
{
    // The two-string arg fills %2 and %3 in one pass, so a '%' inside the name is not taken as a
    // placeholder for the formula.
    return QStringLiteral("(%1) %2 = %3").arg(numero).arg(q.nome, q.formula);
}

// Three cells: numerator, denominator and quotient. The terms appear only when comTermos is set
// and the quotient is available. The quotient is stored as Money, so 1200 / 1000 gives 1.2. When
// valor() is null, indisponivel makes fillLinhas write the cell count into TRACO.
Linha linhaQuociente(const QString &descricao, const Quociente &q, bool comTermos)
{
    Linha linha;
    linha.tipo = Linha::Tipo::Quociente;
    linha.descricao = descricao;
    const std::optional<double> v = q.valor();
    linha.valores = {comTermos && q.disponivel ? std::optional<Money>(q.numerador) : std::nullopt,
                     comTermos && q.disponivel ? std::optional<Money>(q.denominador) : std::nullopt,
                     v ? std::optional<Money>(Money::fromDouble(*v)) : std::nullopt};
    linha.indisponivel = !v;
    return linha;
}

// The executed share of an authorised amount and the share of the total, both in percent.
Valores despesaValores(const DespesaLinha &d, Money totalEmpenhado)
{
    // With autorizada 1000, empenhada 800 and total 4000, the last two cells are 80.00 and 20.00.
    return {d.autorizada, d.empenhada, d.paga, percentual(d.empenhada, d.autorizada),
            percentual(d.empenhada, totalEmpenhado)};
}

Secao resultadoOrcamentario(const SituacaoFontes &f, const Quociente &quociente)
{
    Secao s{QStringLiteral("1. RESULTADO ORÇAMENTÁRIO"),
            {QStringLiteral("Correntes"), QStringLiteral("De capital"), QStringLiteral("Total")},
            {}};
    s.linhas.push_back(valor(QStringLiteral("Receita arrecadada"),
                             {f.receitaCorrente, f.receitaCapital, f.receita()}));
    s.linhas.push_back(valor(QStringLiteral("Despesa empenhada"),
                             {f.despesaCorrente, f.despesaCapital, f.despesa()}));
    // The label depends only on which side of the balancing line is non-zero, with the deficit
    // checked first. If both are zero, the result is null.
    const BalancingLine total = balancingLine(f.receita(), f.despesa());
    const QString resultado = !total.deficit.isZero() ? QStringLiteral("DÉFICIT ORÇAMENTÁRIO")
                              : !total.surplus.isZero()
                                  ? QStringLiteral("SUPERÁVIT ORÇAMENTÁRIO")
                                  : QStringLiteral("RESULTADO ORÇAMENTÁRIO NULO");
    // Per-column differences can be negative. The label is chosen from the total column only.
    s.linhas.push_back(valor(resultado,
                             {f.receitaCorrente - f.despesaCorrente,
                              f.receitaCapital - f.despesaCapital, f.receita() - f.despesa()},
                             Linha::Tipo::Total));
    // The caller passes the receita/despesa quotient. Its terms are hidden here because the rows
    // above already show them.
    s.linhas.push_back(linhaQuociente(QStringLiteral("Quociente do resultado orçamentário (3)"),
                                      quociente, false));
    return s;
}

Secao receitas(const SituacaoFontes &f)
{
    Secao s{QStringLiteral("2. RECEITA POR CATEGORIA ECONÔMICA E ORIGEM"),
            {QStringLiteral("Previsão inicial"), QStringLiteral("Previsão atualizada"),
             QStringLiteral("Arrecadada"), QStringLiteral("Diferença"),
             QStringLiteral("% realizado")},
            {}};
    // Level-1 revenue lines print as unindented totals and deeper levels are indented by three
    // spaces. The difference is negative when collection falls short of the updated forecast.
    for (const ReceitaLinha &r : f.receitas)
        s.linhas.push_back(valor((r.nivel == 1 ? QString() : QStringLiteral("   ")) + r.nome,
                                 {r.previsaoInicial, r.previsaoAtualizada, r.arrecadada,
                                  r.arrecadada - r.previsaoAtualizada,
                                  percentual(r.arrecadada, r.previsaoAtualizada)},
                                 r.nivel == 1 ? Linha::Tipo::Total : Linha::Tipo::Valor));
    // The collected total comes from arrecadadaAnexo10 rather than from summing the lines above or
    // from f.receita().
    s.linhas.push_back(valor(QStringLiteral("TOTAL"),
                             {f.previsaoInicial, f.previsaoAtualizada, f.arrecadadaAnexo10,
                              f.arrecadadaAnexo10 - f.previsaoAtualizada,
                              percentual(f.arrecadadaAnexo10, f.previsaoAtualizada)},
                             Linha::Tipo::Total));
    return s;
}

// Shared by sections 3 and 4, in the same order as the cells built by despesaValores.
const QStringList ColunasDespesa{QStringLiteral("Autorizada"), QStringLiteral("Empenhada"),
                                 QStringLiteral("Paga"), QStringLiteral("% executado"),
                                 QStringLiteral("% do total")};

// With an empty category every line is summed; otherwise only lines of that category are. An empty
// vector or no match gives a default DespesaLinha.
DespesaLinha somaDe(const std::vector<DespesaLinha> &linhas, const QString &categoria = {})
{
    DespesaLinha soma;
    for (const DespesaLinha &d : linhas)
        if (categoria.isEmpty() || d.categoria == categoria) {
            soma.autorizada += d.autorizada;
            soma.empenhada += d.empenhada;
            soma.paga += d.paga;
        }
    return soma;
}

Secao despesaPorGrupo(const SituacaoFontes &f)
{
    Secao s{QStringLiteral("3. DESPESA POR CATEGORIA ECONÔMICA E GRUPO DE NATUREZA"),
            ColunasDespesa,
            {}};
    // The percentage of the total is taken over f.despesa(), not over the sum of the groups.
    const Money total = f.despesa();
    // Current categories first, then capital: each gets a total row followed by its indented
    // groups.
    for (const QString &categoria : {QStringLiteral("3"), QStringLiteral("4")}) {
        s.linhas.push_back(
            valor(categoria == QLatin1String("3") ? QStringLiteral("DESPESAS CORRENTES")
                                                  : QStringLiteral("DESPESAS DE CAPITAL"),
                  despesaValores(somaDe(f.grupos, categoria), total), Linha::Tipo::Total));
        for (const DespesaLinha &d : f.grupos)
            if (d.categoria == categoria)
                s.linhas.push_back(valor(QStringLiteral("   ") + d.nome, despesaValores(d, total)));
    }
    // The reserves (category 9) are authorised but never committed; without them the total
    // authorised would not be Anexo 11's nor section 4's (function 99).
    for (const DespesaLinha &d : f.grupos)
        if (d.categoria != QLatin1String("3") && d.categoria != QLatin1String("4"))
            s.linhas.push_back(
                valor(d.nome.toUpper(), despesaValores(d, total), Linha::Tipo::Total));
    // The total row sums every group, including the categories other than 3 and 4 listed just
    // above.
    s.linhas.push_back(valor(QStringLiteral("TOTAL"), despesaValores(somaDe(f.grupos), total),
                             Linha::Tipo::Total));
    return s;
}

Secao despesaPorFuncao(const SituacaoFontes &f)
{
    Secao s{QStringLiteral("4. DESPESA POR FUNÇÃO"), ColunasDespesa, {}};
    // Unlike section 3, the percentage of the total here is taken over the sum of the functions'
    // commitments.
    const DespesaLinha soma = somaDe(f.funcoes);
    for (const DespesaLinha &d : f.funcoes)
        s.linhas.push_back(
            valor(d.codigo + QStringLiteral(" - ") + d.nome, despesaValores(d, soma.empenhada)));
    s.linhas.push_back(
        valor(QStringLiteral("TOTAL"), despesaValores(soma, soma.empenhada), Linha::Tipo::Total));
    return s;
}

// Returns the first group matching both the category and the group code, or zero when none
// matches.
Money empenhadoDe(const SituacaoFontes &f, const QString &categoria, const QString &grupo)
{
    for (const DespesaLinha &d : f.grupos)
        if (d.categoria == categoria && d.codigo == grupo)
            return d.empenhada;
    return {};
}

// Each row sets a commitment against current revenue. Debt service adds current group 2 to capital
// group 6. With zero current revenue, percentual gives a zero share.
Secao pessoalInvestimentos(const SituacaoFontes &f)
{
    Secao s{QStringLiteral("5. PESSOAL, INVESTIMENTOS E SERVIÇO DA DÍVIDA"),
            {QStringLiteral("Empenhada"), QStringLiteral("Receita corrente"),
             QStringLiteral("% da rec. corrente")},
            {}};
    const auto linha = [&](const QString &descricao, Money empenhada) {
        s.linhas.push_back(valor(
            descricao, {empenhada, f.receitaCorrente, percentual(empenhada, f.receitaCorrente)}));
    };
    linha(QStringLiteral("Pessoal e encargos sociais"), empenhadoDe(f, "3", "1"));
    linha(QStringLiteral("Investimentos"), empenhadoDe(f, "4", "4"));
    linha(QStringLiteral("Serviço da dívida (juros e amortização)"),
          empenhadoDe(f, "3", "2") + empenhadoDe(f, "4", "6"));
    return s;
}

Secao restos(const SituacaoFontes &f)
{
    const RestosFiguras &r = f.restos;
    Secao s{
        QStringLiteral("6. RESTOS A PAGAR"),
        {QStringLiteral("Processados"), QStringLiteral("Não processados"), QStringLiteral("Total")},
        {}};
    // When the restos are not computed, a note replaces the row of amounts inscribed at year end,
    // and the closing row at the end of this method is left out. The paid and cancelled rows are
    // always present.
    if (r.apurados)
        s.linhas.push_back(valor(QStringLiteral("Inscritos no encerramento do exercício"),
                                 {r.inscritosProcessados, r.inscritosNaoProcessados,
                                  r.inscritosProcessados + r.inscritosNaoProcessados}));
    else
        s.linhas.push_back(nota(QStringLiteral(
            "Os restos a pagar do exercício não foram apurados (Apurar Restos à Pagar).")));
    s.linhas.push_back(valor(
        QStringLiteral("De exercícios anteriores pagos no exercício"),
        {r.pagosProcessados, r.pagosNaoProcessados, r.pagosProcessados + r.pagosNaoProcessados}));
    s.linhas.push_back(valor(QStringLiteral("De exercícios anteriores cancelados no exercício"),
                             {r.canceladosProcessados, r.canceladosNaoProcessados,
                              r.canceladosProcessados + r.canceladosNaoProcessados}));
    if (r.apurados)
        s.linhas.push_back(valor(QStringLiteral("De exercícios anteriores a pagar no encerramento"),
                                 {r.anterioresProcessados, r.anterioresNaoProcessados,
                                  r.anterioresProcessados + r.anterioresNaoProcessados}));
    return s;
}

Secao caixa(const SituacaoFontes &f)
{
    Secao s{QStringLiteral("7. DISPONIBILIDADE DE CAIXA POR VÍNCULO"),
            {QStringLiteral("Disponível"), QStringLiteral("Restos a pagar"),
             QStringLiteral("Suficiência")},
            {}};
    // Not computed, the restos are unknown: the cells say so and no sufficiency is printed.
    const bool apurados = f.restos.apurados;
    // For instance, disponível 500 and restos 700 give a sufficiency of −200. When the restos are
    // not computed, only the available cell is filled.
    const auto linha = [&](const QString &descricao, Money disponivel, Money restosAPagar,
                           Linha::Tipo tipo) {
        if (apurados)
            return valor(descricao, {disponivel, restosAPagar, disponivel - restosAPagar}, tipo);
        return valor(descricao, {disponivel, std::nullopt, std::nullopt}, tipo,
                     {QString(), NaoApurado, QString()});
    };
    // The totals accumulate over all vinculos whether or not the restos are computed. With no
    // vinculos, only a zero TOTAL row is printed.
    Money disponivel, restosAPagar;
    for (const VinculoLinha &v : f.vinculos) {
        s.linhas.push_back(
            linha(v.grupo + QLatin1Char('.') + v.codigo + QStringLiteral(" - ") + v.nome,
                  v.disponivel, v.restosAPagar, Linha::Tipo::Valor));
        disponivel += v.disponivel;
        restosAPagar += v.restosAPagar;
    }
    s.linhas.push_back(
        linha(QStringLiteral("TOTAL"), disponivel, restosAPagar, Linha::Tipo::Total));
    if (apurados) {
        s.linhas.push_back(nota(QStringLiteral(
            "Restos a pagar: os inscritos no encerramento e os de exercícios anteriores a pagar "
            "(seção 6).")));
        s.linhas.push_back(nota(QStringLiteral(
            "Suficiência: o disponível do vínculo menos os restos a pagar dele (negativa: "
            "insuficiência).")));
    } else {
        s.linhas.push_back(nota(QStringLiteral(
            "Restos a pagar não apurados neste exercício (Apurar Restos à Pagar): a suficiência "
            "não é calculada.")));
    }
    return s;
}

Secao quocientes(const std::vector<Quociente> &qs, const BalancoFiguras &balanco)
{
    Secao s{
        QStringLiteral("8. QUOCIENTES"),
        {QStringLiteral("Numerador"), QStringLiteral("Denominador"), QStringLiteral("Quociente")},
        {}};
    // Both loops restart the counter, so line (n) and footnote (n) refer to the same quotient.
    int numero = 0;
    for (const Quociente &q : qs)
        s.linhas.push_back(linhaQuociente(q.nome + QStringLiteral(" (%1)").arg(++numero), q, true));
    numero = 0;
    for (const Quociente &q : qs)
        s.linhas.push_back(nota(rodape(++numero, q)));
    // The reference to (4) to (6) depends on montaSituacao adding the three balance-sheet
    // quotients in those positions.
    if (!balanco.disponivel)
        s.linhas.push_back(nota(QStringLiteral("Quocientes (4) a (6): ") + balanco.motivo));
    s.linhas.push_back(nota(QStringLiteral("— : denominador zero ou valores não disponíveis.")));
    return s;
}

// Year-on-year change in percent, when both years have figures.
std::optional<Money> variacao(const Indicadores *antes, Money agora, Money Indicadores::*campo)
{
    // Null when there is no figure for the year just before.
    if (!antes)
        return std::nullopt;
    const Money base = antes->*campo;
    // A zero base gives no percentage rather than a division by zero.
    if (base.isZero())
        return std::nullopt;
    // Dividing by the absolute base keeps the sign tied to the direction of change: a base of −200
    // moving to −100 gives +50%.
    return percentual(agora - base, base.abs());
}

// Fills anos as well as the section, and graficos reads anos afterwards, so this has to run first.
// The current exercise is always the last column.
Secao evolucao(const SituacaoFontes &f, std::vector<Indicadores> &anos)
{
    Secao s{QStringLiteral("9. EVOLUÇÃO (VALORES CORRENTES)"), {}, {}};
    QStringList ausentes;
    QStringList falhas;
    // Walking backwards yields oldest-to-newest columns whenever anteriores lists the latest year
    // first.
    for (auto it = f.anteriores.rbegin(); it != f.anteriores.rend(); ++it) {
        // Each earlier year is either found, absent with no failure text (listed in one note), or
        // failed to read (one note each).
        if (it->encontrado)
            anos.push_back(*it);
        else if (it->falha.isEmpty())
            ausentes << QString::number(it->exercicio);
        else
            falhas << QStringLiteral("Exercício %1: a base não pôde ser lida (%2).")
                          .arg(it->exercicio)
                          .arg(it->falha.simplified());
    }
    anos.push_back(f.indicadores());
    for (const Indicadores &a : anos)
        s.colunas << QString::number(a.exercicio);
    // Only a column exactly one exercise earlier counts, so with exercises N−2 then N the
    // variation for N is null.
    const auto anterior = [&](std::size_t i) -> const Indicadores * {
        return i > 0 && anos[i - 1].exercicio == anos[i].exercicio - 1 ? &anos[i - 1] : nullptr;
    };
    Valores receita, varReceita, despesa, varDespesa, resultado, disponivel, restosAPagar;
    QStringList semSaldo; // "—" where a year's cash and restos are not of the compared date
    for (std::size_t i = 0; i < anos.size(); ++i) {
        const Indicadores &a = anos[i];
        receita.push_back(a.receita);
        varReceita.push_back(variacao(anterior(i), a.receita, &Indicadores::receita));
        despesa.push_back(a.despesa);
        varDespesa.push_back(variacao(anterior(i), a.despesa, &Indicadores::despesa));
        resultado.push_back(a.resultado());
        // Without balances at the compared date, both cells are null and the dash goes in their
        // text fields.
        disponivel.push_back(a.saldosNaData ? std::optional<Money>(a.disponivel) : std::nullopt);
        // The restos can also be null while saldosNaData is set; those cells stay blank with no
        // dash, and the note at the end explains this case.
        restosAPagar.push_back(a.saldosNaData ? a.restos : std::nullopt);
        semSaldo << (a.saldosNaData ? QString() : Traco);
    }
    s.linhas.push_back(valor(QStringLiteral("Receita arrecadada"), receita));
    s.linhas.push_back(valor(QStringLiteral("   variação sobre o ano anterior (%)"), varReceita));
    s.linhas.push_back(valor(QStringLiteral("Despesa empenhada"), despesa));
    s.linhas.push_back(valor(QStringLiteral("   variação sobre o ano anterior (%)"), varDespesa));
    s.linhas.push_back(
        valor(QStringLiteral("Resultado orçamentário"), resultado, Linha::Tipo::Total));
    s.linhas.push_back(
        valor(QStringLiteral("Disponível de caixa"), disponivel, Linha::Tipo::Valor, semSaldo));
    s.linhas.push_back(
        valor(QStringLiteral("Restos a pagar"), restosAPagar, Linha::Tipo::Valor, semSaldo));
    // Both notes apply only to a partial period. The dash note is added only when some year
    // actually shows the dash.
    if (f.periodoParcial()) {
        const QString ate = f.fim.toString(QStringLiteral("dd/MM"));
        s.linhas.push_back(nota(QStringLiteral("Receita e despesa de cada exercício de 01/01 a %1, "
                                               "o mesmo período do exercício atual.")
                                    .arg(ate)));
        if (semSaldo.contains(Traco))
            s.linhas.push_back(
                nota(QStringLiteral("— : disponível e restos a pagar de exercícios anteriores em "
                                    "%1 não constam das bases deles, que dão só o encerramento.")
                         .arg(ate)));
    }
    if (!ausentes.isEmpty())
        s.linhas.push_back(nota(QStringLiteral("Exercícios sem base de dados ao lado desta: ")
                                + ausentes.join(QStringLiteral(", "))
                                + QStringLiteral(" (não constam da evolução).")));
    for (const QString &falha : falhas)
        s.linhas.push_back(nota(falha));
    // Matches exactly the blank-without-dash case described above.
    if (std::any_of(anos.begin(), anos.end(),
                    [](const Indicadores &a) { return a.saldosNaData && !a.restos; }))
        s.linhas.push_back(nota(
            QStringLiteral("Restos a pagar em branco: não apurados na base daquele exercício.")));
    return s;
}

std::optional<double> emDouble(const std::optional<Money> &m)
{
    return m ? std::optional<double>(m->toDouble()) : std::nullopt;
}

// Each chart carries the number of the section it belongs to: 2, 4, 7 and 9.
std::vector<Grafico> graficos(const SituacaoFontes &f, const std::vector<Indicadores> &anos)
{
    using Kind = report::ChartData::Kind;
    std::vector<Grafico> out;

    report::ChartData receita{
        QStringLiteral("Receita prevista × arrecadada por categoria"),
        Kind::Bars,
        {},
        {{QStringLiteral("Previsão atualizada"), {}}, {QStringLiteral("Arrecadada"), {}}}};
    // Only level-1 revenue lines become bars, matching the unindented rows of section 2.
    for (const ReceitaLinha &r : f.receitas)
        if (r.nivel == 1) {
            receita.labels << r.nome;
            receita.series[0].values.push_back(r.previsaoAtualizada.toDouble());
            receita.series[1].values.push_back(r.arrecadada.toDouble());
        }
    out.push_back({2, receita});

    // Sorts a copy so that section 4 keeps its own order. The stable sort keeps functions with
    // equal commitments in their original order.
    std::vector<DespesaLinha> funcoes = f.funcoes;
    std::stable_sort(
        funcoes.begin(), funcoes.end(),
        [](const DespesaLinha &a, const DespesaLinha &b) { return a.empenhada > b.empenhada; });
    report::ChartData funcao{QStringLiteral("Despesa empenhada por função"),
                             Kind::Bars,
                             {},
                             {{QStringLiteral("Empenhada"), {}}}};
    for (const DespesaLinha &d : funcoes) {
        funcao.labels << d.nome;
        funcao.series[0].values.push_back(d.empenhada.toDouble());
    }
    out.push_back({4, funcao});

    report::ChartData caixa{
        QStringLiteral("Disponível × restos a pagar por vínculo"),
        Kind::Bars,
        {},
        {{QStringLiteral("Disponível"), {}}, {QStringLiteral("Restos a pagar"), {}}}};
    for (const VinculoLinha &v : f.vinculos) {
        caixa.labels << v.nome;
        caixa.series[0].values.push_back(v.disponivel.toDouble());
        // With the restos not computed, the bar is null, giving a gap rather than zero.
        caixa.series[1].values.push_back(
            f.restos.apurados ? std::optional(v.restosAPagar.toDouble()) : std::nullopt);
    }
    out.push_back({7, caixa});

    report::ChartData evolucao{QStringLiteral("Evolução da receita, da despesa e do resultado"),
                               Kind::Lines,
                               {},
                               {{QStringLiteral("Receita"), {}},
                                {QStringLiteral("Despesa"), {}},
                                {QStringLiteral("Resultado"), {}}}};
    for (const Indicadores &a : anos) {
        evolucao.labels << QString::number(a.exercicio);
        evolucao.series[0].values.push_back(a.receita.toDouble());
        evolucao.series[1].values.push_back(a.despesa.toDouble());
        // The result is optional, so a year without one leaves a null point.
        evolucao.series[2].values.push_back(emDouble(a.resultado()));
    }
    out.push_back({9, evolucao});
    return out;
}

} // namespace

// The sum of the available cash over every vinculo; it is zero with none.
Money SituacaoFontes::disponivel() const
{
    Money total;
    for (const VinculoLinha &v : vinculos)
        total += v.disponivel;
    return total;
}

// Null rather than zero when the restos were not computed, so that callers can tell the two apart.
std::optional<Money> SituacaoFontes::restosAPagar() const
{
    if (!restos.apurados)
        return std::nullopt;
    Money total;
    for (const VinculoLinha &v : vinculos)
        total += v.restosAPagar;
    return total;
}

// Builds the current exercise's indicators in the same shape as the earlier years, so evolucao can
// append them as the last column.
Indicadores SituacaoFontes::indicadores() const
{
    Indicadores i;
    i.exercicio = exercicio;
    i.receita = receita();
    i.despesa = despesa();
    i.disponivel = disponivel();
    i.restos = restosAPagar();
    return i;
}

// Null when the quotient is unavailable or the denominator is zero; otherwise a plain double
// division.
std::optional<double> Quociente::valor() const
{
    if (!disponivel || denominador.isZero())
        return std::nullopt;
    return numerador.toDouble() / denominador.toDouble();
}

Money percentual(Money parte, Money todo)
{
    if (todo.isZero())
        return {};
    return Money::fromDouble(parte.toDouble() * 100 / todo.toDouble()).roundedToCents();
}

// The order of the quotients matters: section 1 takes index 2, and section 8's note refers to
// positions 4 to 6. The sections are pushed in their numbered order because fillLinhas numbers
// them by position.
Situacao montaSituacao(const SituacaoFontes &f)
{
    Situacao s;
    const BalancoFiguras &b = f.balanco;
    // The authorised amount includes the reserves and other non-3/4 categories, matching section
    // 3's TOTAL.
    const Money autorizada = somaDe(f.grupos).autorizada;
    const auto q
        = [&](const char *nome, const char *formula, Money num, Money den, bool disponivel = true) {
              s.quocientes.push_back(
                  {QString::fromUtf8(nome), QString::fromUtf8(formula), num, den, disponivel});
          };
    q("Execução da receita", "Receita arrecadada / Previsão atualizada da receita", f.receita(),
      f.previsaoAtualizada);
    q("Execução da despesa", "Despesa empenhada / Dotação autorizada", f.despesa(), autorizada);
    q("Resultado orçamentário", "Receita arrecadada / Despesa empenhada", f.receita(), f.despesa());
    // These three carry the balance sheet's availability, so when it is missing they print the
    // dash instead of a value.
    q("Resultado financeiro", "Ativo financeiro / Passivo financeiro", b.ativoFinanceiro,
      b.passivoFinanceiro, b.disponivel);
    q("Liquidez imediata", "Disponível de caixa / Passivo financeiro", f.disponivel(),
      b.passivoFinanceiro, b.disponivel);
    q("Resultado patrimonial", "Variações patrimoniais ativas / Variações patrimoniais passivas",
      b.variacoesAtivas, b.variacoesPassivas, b.disponivel);

    std::vector<Indicadores> anos;
    s.secoes.push_back(resultadoOrcamentario(f, s.quocientes[2]));
    s.secoes.push_back(receitas(f));
    s.secoes.push_back(despesaPorGrupo(f));
    s.secoes.push_back(despesaPorFuncao(f));
    s.secoes.push_back(pessoalInvestimentos(f));
    s.secoes.push_back(restos(f));
    s.secoes.push_back(caixa(f));
    s.secoes.push_back(quocientes(s.quocientes, b));
    s.secoes.push_back(evolucao(f, anos));
    s.graficos = graficos(f, anos);
    return s;
}

// Null chart values and unavailable quotients become JSON null. The numerator and denominator are
// always written as numbers, even for an unavailable quotient.
QJsonObject situacaoJson(const Situacao &situacao)
{
    const auto numero = [](const std::optional<double> &v) {
        return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
    };
    QJsonArray graficos;
    for (const Grafico &g : situacao.graficos) {
        QJsonArray series;
        for (const report::ChartSeries &serie : g.dados.series) {
            QJsonArray valores;
            for (const std::optional<double> &v : serie.values)
                valores.append(numero(v));
            series.append(QJsonObject{{QStringLiteral("nome"), serie.name},
                                      {QStringLiteral("valores"), valores}});
        }
        graficos.append(
            QJsonObject{{QStringLiteral("titulo"), g.dados.title},
                        {QStringLiteral("tipo"), g.dados.kind == report::ChartData::Kind::Bars
                                                     ? QStringLiteral("barras")
                                                     : QStringLiteral("linhas")},
                        {QStringLiteral("rotulos"), QJsonArray::fromStringList(g.dados.labels)},
                        {QStringLiteral("series"), series}});
    }
    QJsonArray quocientes;
    for (const Quociente &q : situacao.quocientes)
        quocientes.append(QJsonObject{{QStringLiteral("nome"), q.nome},
                                      {QStringLiteral("formula"), q.formula},
                                      {QStringLiteral("numerador"), q.numerador.toDouble()},
                                      {QStringLiteral("denominador"), q.denominador.toDouble()},
                                      {QStringLiteral("valor"), numero(q.valor())}});
    return {{QStringLiteral("graficos"), graficos}, {QStringLiteral("quocientes"), quocientes}};
}

// Clears the fields, then defines five fixed fields followed by three blocks of Colunas fields
// each: C for column headings, A for amounts and X for cell texts.
void defineLinhasFields(DataSet &linhas)
{
    linhas.clearFields();
    linhas.addField(SECAO, FieldType::Integer);
    linhas.addField(TITULO, FieldType::Text, 80);
    linhas.addField(TIPO, FieldType::Text, 1);
    linhas.addField(DESCRICAO, FieldType::Text, 160);
    linhas.addField(TRACO, FieldType::Integer);
    for (int c = 1; c <= Colunas; ++c)
        linhas.addField(campo("C", c), FieldType::Text, 30);
    for (int c = 1; c <= Colunas; ++c)
        linhas.addField(campo("A", c), FieldType::Money, 4);
    for (int c = 1; c <= Colunas; ++c)
        linhas.addField(campo("X", c), FieldType::Text, 20);
}

// Clears the data set first. Each section yields a "C" header row carrying its column titles,
// followed by one row per line; the sections are numbered from 1 by position.
void fillLinhas(DataSet &linhas, const Situacao &situacao)
{
    linhas.clear();
    const auto append
        = [&](int secao, const QString &titulo, const QString &tipo, const QString &descricao) {
              linhas.append();
              linhas.setValue(SECAO, secao);
              linhas.setValue(TITULO, titulo);
              linhas.setValue(TIPO, tipo);
              linhas.setValue(DESCRICAO, descricao);
              linhas.setValue(TRACO, 0);
          };
    int numero = 0;
    for (const Secao &secao : situacao.secoes) {
        ++numero;
        append(numero, secao.titulo, QStringLiteral("C"), QString());
        // Headings, values and texts beyond Colunas are dropped.
        for (int c = 0; c < secao.colunas.size() && c < Colunas; ++c)
            linhas.setValue(campo("C", c + 1), secao.colunas[c]);
        linhas.post();
        for (const Linha &linha : secao.linhas) {
            // The index is the enum's underlying value, so these letters must stay in the order of
            // Linha::Tipo's enumerators.
            static const char *const Tipos = "VTQN";
            append(numero, secao.titulo, QString(QLatin1Char(Tipos[int(linha.tipo)])),
                   linha.descricao);
            for (std::size_t c = 0; c < linha.valores.size() && c < std::size_t(Colunas); ++c)
                if (linha.valores[c])
                    linhas.setValue(campo("A", int(c) + 1), *linha.valores[c]);
            for (int c = 0; c < linha.textos.size() && c < Colunas; ++c)
                if (!linha.textos[c].isEmpty())
                    linhas.setValue(campo("X", c + 1), linha.textos[c]);
            // TRACO stays 0 unless the line is unavailable; then it holds the line's cell count,
            // which is 3 for a quotient line.
            if (linha.indisponivel)
                linhas.setValue(TRACO, int(linha.valores.size()));
            linhas.post();
        }
    }
}

} // namespace tessela::situacao

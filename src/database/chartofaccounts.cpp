// SPDX-License-Identifier: GPL-3.0-or-later

#include "chartofaccounts.h"

#include <stdexcept>

namespace tessela::database {

namespace {

// One row of the built-in chart: a six-digit code and its title as UTF-8 text, turned into a
// QString when the chart is built.
struct Fixed
{
    int code;
    const char *title;
};

// Titles of the levels and of the accounts the events use. Revenue and expenditure accounts of
// groups 111, 121, 131, 141, 211 and 221 are added by the generator from the classifications.
const Fixed FixedAccounts[] = {
    {110000, "RECEITA PREVISTA"},
    {111000, "PREVISÃO DA RECEITA"},
    {120000, "DESPESA FIXADA"},
    {121000, "FIXAÇÃO DA DESPESA"},
    {130000, "DESPESA EXECUTADA"},
    {131000, "DESPESA ORÇAMENTÁRIA EXECUTADA"},
    {131300, "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS"},
    {131301, "Transferências Financeiras Concedidas"},
    {140000, "RECEITA EXECUTADA"},
    {141000, "RECEITA ORÇAMENTÁRIA EXECUTADA"},
    {141300, "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS"},
    {141301, "Transferências Financeiras Recebidas"},
    {190000, "CONTROLES DA EXECUÇÃO ORÇAMENTÁRIA"},
    {191000, "RECEITA A REALIZAR"},
    {191100, "RECEITA A REALIZAR"},
    {191101, "Receita Prevista a Realizar"},
    {192000, "CRÉDITO DISPONÍVEL"},
    {192100, "CRÉDITO DISPONÍVEL"},
    {192101, "Crédito Orçamentário Disponível"},
    {193000, "TRANSFERÊNCIAS CONCEDIDAS A COMPROVAR"},
    {193100, "TRANSFERÊNCIAS CONCEDIDAS"},
    {193101, "Transferências Concedidas - Controle"},
    {194000, "TRANSFERÊNCIAS RECEBIDAS A COMPROVAR"},
    {194100, "TRANSFERÊNCIAS RECEBIDAS"},
    {194101, "Transferências Recebidas - Controle"},

    {210000, "DESPESA ORÇAMENTÁRIA"},
    {211000, "DESPESA ORÇAMENTÁRIA"},
    {211300, "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS"},
    {211301, "Transferências Financeiras Concedidas"},
    {220000, "RECEITA ORÇAMENTÁRIA"},
    {221000, "RECEITA ORÇAMENTÁRIA"},
    {221300, "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS"},
    {221301, "Transferências Financeiras Recebidas"},
    {230000, "DESPESA EXTRA-ORÇAMENTÁRIA"},
    {231000, "DESPESA EXTRA-ORÇAMENTÁRIA"},
    {231100, "PAGAMENTO DE RESTOS A PAGAR"},
    {231101, "Restos a Pagar Processados"},
    {231102, "Restos a Pagar Não Processados"},
    {231200, "DEPÓSITOS DEVOLVIDOS"},
    {231201, "Depósitos de Diversas Origens"},
    {240000, "RECEITA EXTRA-ORÇAMENTÁRIA"},
    {241000, "RECEITA EXTRA-ORÇAMENTÁRIA"},
    {241100, "INSCRIÇÃO DE RESTOS A PAGAR"},
    {241101, "Restos a Pagar Processados"},
    {241102, "Restos a Pagar Não Processados"},
    {241200, "DEPÓSITOS RECEBIDOS"},
    {241201, "Depósitos de Diversas Origens"},
    {250000, "SALDO PARA O EXERCÍCIO SEGUINTE"},
    {251000, "DISPONÍVEL"},
    {251100, "DISPONÍVEL"},
    {251101, "Caixa"},
    {251102, "Bancos Conta Movimento"},
    {251103, "Bancos Contas Vinculadas"},
    {260000, "SALDO DO EXERCÍCIO ANTERIOR"},
    {261000, "DISPONÍVEL DO EXERCÍCIO ANTERIOR"},
    {261100, "DISPONÍVEL"},
    {261101, "Caixa"},
    {261102, "Bancos Conta Movimento"},
    {261103, "Bancos Contas Vinculadas"},

    {310000, "ATIVO FINANCEIRO"},
    {311000, "DISPONÍVEL"},
    {311100, "DISPONÍVEL"},
    {311101, "Caixa"},
    {311102, "Bancos Conta Movimento"},
    {311103, "Bancos Contas Vinculadas"},
    {320000, "PASSIVO FINANCEIRO"},
    {321000, "RESTOS A PAGAR"},
    {321100, "RESTOS A PAGAR"},
    {321101, "Restos a Pagar Processados"},
    {321102, "Restos a Pagar Não Processados"},
    {323000, "DEPÓSITOS"},
    {323100, "DEPÓSITOS DE DIVERSAS ORIGENS"},
    {323101, "Cauções e Garantias"},
    {324000, "CREDORES DO EXERCÍCIO"},
    {324100, "EMPENHOS A PAGAR"},
    {324101, "Empenhos do Exercício a Pagar"},
    {330000, "ATIVO PERMANENTE"},
    {331000, "BENS MÓVEIS"},
    {331100, "BENS MÓVEIS"},
    {331101, "Móveis, Equipamentos e Veículos"},
    {332000, "BENS IMÓVEIS"},
    {332100, "BENS IMÓVEIS"},
    {332101, "Edifícios, Terrenos e Obras"},
    {333000, "CRÉDITOS"},
    {333100, "DÍVIDA ATIVA"},
    {333101, "Dívida Ativa Tributária"},
    {334000, "VALORES"},
    {334500, "AUTARQUIAS"},
    {334501, "Participação em Autarquias"},
    {340000, "PASSIVO PERMANENTE"},
    {341000, "DÍVIDA FUNDADA INTERNA"},
    {341100, "DÍVIDA FUNDADA INTERNA POR CONTRATOS"},
    {341101, "Operações de Crédito Contratuais"},
    {350000, "SALDO PATRIMONIAL - ATIVO"},
    {351000, "PASSIVO REAL DESCOBERTO"},
    {351100, "PASSIVO REAL DESCOBERTO"},
    {351101, "Passivo Real Descoberto"},
    {360000, "SALDO PATRIMONIAL - PASSIVO"},
    {361000, "ATIVO REAL LÍQUIDO"},
    {361100, "ATIVO REAL LÍQUIDO"},
    {361101, "Ativo Real Líquido"},
    {362000, "ATIVO REAL LÍQUIDO - AUTARQUIAS"},
    {362100, "ATIVO REAL LÍQUIDO - AUTARQUIAS"},
    {362101, "Ativo Real Líquido de Autarquias"},
    {370000, "ATIVO COMPENSADO"},
    {371000, "COMPENSAÇÕES ATIVAS"},
    {371100, "GARANTIAS E CONTRATOS"},
    {371101, "Garantias de Valores e Contratos"},
    {380000, "PASSIVO COMPENSADO"},
    {381000, "COMPENSAÇÕES PASSIVAS"},
    {381100, "GARANTIAS E CONTRATOS"},
    {381101, "Contrapartida de Garantias e Contratos"},

    {410000, "VARIAÇÕES ATIVAS - EXECUÇÃO ORÇAMENTÁRIA"},
    {411000, "RECEITA ORÇAMENTÁRIA"},
    {411100, "RECEITAS CORRENTES"},
    {411101, "Receitas Correntes"},
    {411200, "RECEITAS DE CAPITAL"},
    {411201, "Receitas de Capital"},
    {411300, "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS"},
    {411301, "Transferências Financeiras Recebidas"},
    {412000, "MUTAÇÕES PATRIMONIAIS DA DESPESA"},
    {412100, "MUTAÇÕES PATRIMONIAIS DA DESPESA"},
    {412101, "Aquisição de Bens"},
    {412102, "Amortização da Dívida"},
    {420000, "VARIAÇÕES PASSIVAS - EXECUÇÃO ORÇAMENTÁRIA"},
    {421000, "DESPESA ORÇAMENTÁRIA"},
    {421100, "DESPESAS CORRENTES"},
    {421101, "Despesas Correntes"},
    {421200, "DESPESAS DE CAPITAL"},
    {421201, "Despesas de Capital"},
    {421300, "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS"},
    {421301, "Transferências Financeiras Concedidas"},
    {422000, "MUTAÇÕES PATRIMONIAIS DA RECEITA"},
    {422100, "MUTAÇÕES PATRIMONIAIS DA RECEITA"},
    {422101, "Operações de Crédito"},
    {422102, "Alienação de Bens"},
    {422103, "Cobrança da Dívida Ativa"},
    {430000, "VARIAÇÕES ATIVAS INDEPENDENTES DA EXECUÇÃO"},
    {431000, "INCORPORAÇÕES DE ATIVOS E DESINCORPORAÇÕES"},
    {431100, "CANCELAMENTO DE PASSIVOS"},
    {431101, "Cancelamento de Restos a Pagar"},
    {431200, "INCORPORAÇÃO DE ATIVOS"},
    {431201, "Inscrição da Dívida Ativa"},
    {440000, "VARIAÇÕES PASSIVAS INDEPENDENTES DA EXECUÇÃO"},
    {441000, "DESINCORPORAÇÕES DE ATIVOS"},
    {441100, "DESINCORPORAÇÕES DE ATIVOS"},
    {441101, "Cancelamento da Dívida Ativa"},
    {450000, "RESULTADO PATRIMONIAL - DÉFICIT"},
    {451000, "DÉFICIT ECONÔMICO DO EXERCÍCIO"},
    {451100, "DÉFICIT ECONÔMICO"},
    {451101, "Déficit Econômico do Exercício"},
    {460000, "RESULTADO PATRIMONIAL - SUPERÁVIT"},
    {461000, "SUPERÁVIT ECONÔMICO DO EXERCÍCIO"},
    {461100, "SUPERÁVIT ECONÔMICO"},
    {461101, "Superávit Econômico do Exercício"},
    {462000, "RESULTADO DE AUTARQUIAS"},
    {462100, "RESULTADO DE AUTARQUIAS"},
    {462101, "Resultado Patrimonial de Autarquias"},
    {470000, "INCORPORAÇÃO DE RESULTADO DE AUTARQUIAS"},
    {471000, "INCORPORAÇÃO DE RESULTADO DE AUTARQUIAS"},
    {471100, "INCORPORAÇÃO DE RESULTADO"},
    {471101, "Incorporação de Resultado de Autarquias"},
};

} // namespace

// Adds the table rows in their order. The table lists each class, group and sub-group ahead of the
// accounts under it, so when a row is added its parents already exist with their own titles. None
// of them is created from an upper-cased child title.
ChartOfAccounts::ChartOfAccounts()
{
    // fromUtf8 is used because the titles carry accented letters that another decoding would
    // garble.
    for (const Fixed &f : FixedAccounts)
        add(f.code, QString::fromUtf8(f.title));
}

// Parents are inserted before the account, recursively and top level first, so m_accounts holds
// every level ahead of the codes under it. Adding 111201 with 111200 missing appends 111200,
// titled with the upper-cased text, and then 111201. The table's 111000 and 110000 stay as they
// are.
void ChartOfAccounts::add(int code, const QString &title)
{
    // A code already present keeps its first title and position, so a second call with another
    // title changes nothing.
    if (m_index.contains(code))
        return;
    for (int parent : parents(code)) {
        // A missing parent gets the full upper-cased title, and its own call cuts that title to 80
        // and 30 characters like any other account.
        if (!m_index.contains(parent))
            add(parent, title.toUpper());
    }
    Account a;
    a.code = code;
    a.balco = QString::number(code);
    // Long titles are cut, not rejected: a 45-character title keeps all 45 characters in title and
    // only its first 30 in title30.
    a.title = title.left(80);
    a.title30 = title.left(30);
    a.nature = natureOf(code);
    // The index stores the position the account is about to take, so it matches m_accounts.
    // References obtained from account() or accounts() may not outlive a later add, because
    // push_back can reallocate the vector.
    m_index.insert(code, int(m_accounts.size()));
    m_accounts.push_back(std::move(a));
}

const ChartOfAccounts::Account &ChartOfAccounts::account(int code) const
{
    const auto it = m_index.constFind(code);
    // An unknown code such as 999999 throws std::out_of_range with the code in its message,
    // instead of returning an empty account.
    if (it == m_index.constEnd())
        throw std::out_of_range("conta fora do plano de contas: " + std::to_string(code));
    return m_accounts[std::size_t(*it)];
}

// The levels come from zeroing the last two, three and four digits. A level equal to the code, or
// to the level just taken, is skipped so that none repeats. For example, 311102 gives 311100,
// 311000 and 310000; 311100 gives 311000 and 310000; 311050 gives 311000 once (its sub-group and
// group coincide) and then 310000; 310000 gives none.
std::vector<int> ChartOfAccounts::parents(int code)
{
    std::vector<int> result;
    const int subGroup = code / 100 * 100;
    const int group = code / 1000 * 1000;
    const int klass = code / 10000 * 10000;
    if (subGroup != code)
        result.push_back(subGroup);
    if (group != code && group != subGroup)
        result.push_back(group);
    if (klass != code && klass != group)
        result.push_back(klass);
    return result;
}

QChar ChartOfAccounts::natureOf(int code)
{
    // The class here is the first two digits, for example 31 for 311102 or 19 for 191101.
    const int klass = code / 10000;
    // Class 19 is split by group: 191 and 193 give 'C', while 192, 194 and any other group give
    // 'D'.
    if (klass == 19) {
        const int group = code / 1000;
        return (group == 191 || group == 193) ? QLatin1Char('C') : QLatin1Char('D');
    }
    // Other classes go by parity: 31 and 21 give 'D', while 32 and 22 give 'C'.
    return (klass % 2 == 1) ? QLatin1Char('D') : QLatin1Char('C');
}

} // namespace tessela::database

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace tessela::database {

// The chart of accounts of the demo exercise: six-digit codes (BALCO) in four levels — class
// (characters 3–6 "0000"), group (4–6 "000"), sub-group (5–6 "00") and account — in the four
// systems of the public-sector chart: 1 budget, 2 financial, 3 patrimonial, 4 result.
// Each system balances on its own: every entry debits and credits accounts of one system.
class ChartOfAccounts
{
public:
    struct Account
    {
        int code = 0;    // 311102
        QString balco;   // "311102"
        QString title;   // up to 80 characters
        QString title30; // the title as a ledger entry carries it (30 characters)
        QChar nature;    // 'D' or 'C': the side on which the balance is normal
    };

    // The fixed accounts (cash, restos, equity, results, controls) with all their parents.
    ChartOfAccounts();

    // Adds an account (and titles for missing parents: a parent without a title takes the
    // account's own). An existing code keeps its title.
    void add(int code, const QString &title);
    bool contains(int code) const { return m_index.contains(code); }
    const Account &account(int code) const; // throws std::out_of_range when absent
    const std::vector<Account> &accounts() const { return m_accounts; }

    // The levels above an account, nearest first (sub-group, group, class), without itself.
    static std::vector<int> parents(int code);
    // 'D' or 'C' by the class, and in class 19 by the group.
    static QChar natureOf(int code);

private:
    std::vector<Account> m_accounts;
    QHash<int, int> m_index; // code -> position
};

// Accounts the demo's events post to.
namespace account {
// Budget system
inline constexpr int ReceitaARealizar = 191101;
inline constexpr int CreditoDisponivel = 192101;
inline constexpr int TransferenciaConcedidaControle = 193101;
inline constexpr int TransferenciaRecebidaControle = 194101;
inline constexpr int TransferenciaConcedida = 131301; // 211301 in the financial system
inline constexpr int TransferenciaRecebida = 141301;  // 221301
// Financial system
inline constexpr int InscricaoRestosProcessados = 241101;
inline constexpr int InscricaoRestosNaoProcessados = 241102;
inline constexpr int DepositosRecebidos = 241201;
inline constexpr int PagamentoRestosProcessados = 231101;
inline constexpr int PagamentoRestosNaoProcessados = 231102;
inline constexpr int DepositosDevolvidos = 231201;
// Patrimonial system
inline constexpr int Caixa = 311101;
inline constexpr int BancosMovimento = 311102;
inline constexpr int BancosVinculadas = 311103;
inline constexpr int RestosProcessados = 321101;
inline constexpr int RestosNaoProcessados = 321102;
inline constexpr int Depositos = 323101;
inline constexpr int EmpenhosAPagar = 324101;
inline constexpr int BensMoveis = 331101;
inline constexpr int BensImoveis = 332101;
inline constexpr int DividaAtiva = 333101;
inline constexpr int ParticipacaoAutarquias = 334501;
inline constexpr int DividaFundada = 341101;
inline constexpr int PassivoRealDescoberto = 351101;
inline constexpr int AtivoRealLiquido = 361101;
inline constexpr int AtivoRealLiquidoAutarquias = 362101;
inline constexpr int GarantiasRecebidas = 371101;
inline constexpr int GarantiasContrapartida = 381101;
// Result system
inline constexpr int ReceitaCorrente = 411101;
inline constexpr int ReceitaCapital = 411201;
inline constexpr int TransferenciaRecebidaResultado = 411301;
inline constexpr int AquisicaoBens = 412101;
inline constexpr int AmortizacaoDivida = 412102;
inline constexpr int DespesaCorrente = 421101;
inline constexpr int DespesaCapital = 421201;
inline constexpr int TransferenciaConcedidaResultado = 421301;
inline constexpr int OperacaoCredito = 422101;
inline constexpr int AlienacaoBens = 422102;
inline constexpr int CobrancaDividaAtiva = 422103;
inline constexpr int CancelamentoRestos = 431101;
inline constexpr int InscricaoDividaAtiva = 431201;
inline constexpr int CancelamentoDividaAtiva = 441101;
inline constexpr int DeficitEconomico = 451101;
inline constexpr int SuperavitEconomico = 461101;
inline constexpr int ResultadoAutarquias = 462101;
inline constexpr int IncorporacaoResultadoAutarquias = 471101;

// The financial system's cash account (25 saldo para o exercício seguinte, 26 saldo anterior)
// that mirrors a patrimonial cash account 3111xx.
inline constexpr int financialCash(int cash)
{
    return cash - 311100 + 251100;
}
inline constexpr int openingCash(int cash)
{
    return cash - 311100 + 261100;
}
// The budget-system account of a revenue code: "141" (collected) or "111" (forecast) + the
// code's first digit + "0" + its second digit; the financial-system twin begins "221".
inline constexpr int revenueAccount(int group, int firstDigit, int secondDigit)
{
    return group * 1000 + firstDigit * 100 + secondDigit;
}
} // namespace account

} // namespace tessela::database

// SPDX-License-Identifier: GPL-3.0-or-later

// The close of the exercise: the unpaid commitments become restos a pagar, and the results of
// the patrimonial and result systems are placed on the side where they stand.

#include "demobuilder.h"

namespace tessela::database {

void DemoBuilder::inscribeRestos()
{
    // In the patrimonial system an unpaid commitment is a liability of the exercise (empenhos a
    // pagar) as soon as it is an expense: it lowers the net worth as a payment would. The
    // inscription only moves it to the restos a pagar, within the passivo financeiro; so the
    // inscriptions move the financial liabilities by nothing, and the financial result is the
    // previous one plus the budget result (which already holds the unpaid commitments) plus the
    // cancellations. In the financial system the inscription is the extra-budget revenue that
    // balances the unpaid part of the budget expenditure.
    const QDate dec31(m_year, 12, 31);
    for (const OpenCommitment &c : m_open) {
        const BankAccount &b = bank(c.empresa, c.link);
        m_ledger->post(c.empresa, c.link, dec31, account::AtivoRealLiquido, account::EmpenhosAPagar,
                       c.processado + c.naoProcessado,
                       QStringLiteral("DESPESA EMPENHADA A PAGAR - EMPENHO %1").arg(c.nempg));
        if (c.processado != 0) {
            const QString discri
                = QStringLiteral("INSCRIÇÃO DE RESTOS A PAGAR PROCESSADOS - EMPENHO %1")
                      .arg(c.nempg);
            m_ledger->post(c.empresa, c.link, dec31, account::financialCash(b.balco),
                           account::InscricaoRestosProcessados, c.processado, discri);
            m_ledger->post(c.empresa, c.link, dec31, account::EmpenhosAPagar,
                           account::RestosProcessados, c.processado, discri);
        }
        if (c.naoProcessado != 0) {
            const QString discri
                = QStringLiteral("INSCRIÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS - EMPENHO %1")
                      .arg(c.nempg);
            m_ledger->post(c.empresa, c.link, dec31, account::financialCash(b.balco),
                           account::InscricaoRestosNaoProcessados, c.naoProcessado, discri);
            m_ledger->post(c.empresa, c.link, dec31, account::EmpenhosAPagar,
                           account::RestosNaoProcessados, c.naoProcessado, discri);
        }
    }
}

void DemoBuilder::closeResults()
{
    // The municipality's economic result stands in 461 (superávit) or, when negative, in 451
    // (déficit); its net worth in 361 (ativo real líquido) or in 351 (passivo real descoberto).
    // The move is made once for the consolidated figures, on the prefeitura.
    const QDate dec31(m_year, 12, 31);
    const Link &tesouro = m_links.front();
    const std::int64_t result = -m_ledger->debitMinusCredit(account::SuperavitEconomico);
    if (result < 0)
        m_ledger->post(1, tesouro, dec31, account::DeficitEconomico, account::SuperavitEconomico,
                       -result, QStringLiteral("APURAÇÃO DO DÉFICIT ECONÔMICO DO EXERCÍCIO"));
    const std::int64_t netWorth = -m_ledger->debitMinusCredit(account::AtivoRealLiquido);
    if (netWorth < 0)
        m_ledger->post(1, tesouro, dec31, account::PassivoRealDescoberto, account::AtivoRealLiquido,
                       -netWorth, QStringLiteral("APURAÇÃO DO PASSIVO REAL DESCOBERTO"));
}

} // namespace tessela::database

// SPDX-License-Identifier: GPL-3.0-or-later

// The restos a pagar inscribed in the year before and what happens to them in this exercise,
// the câmara's duodécimos and the movements outside the budget.

#include "demobuilder.h"

#include "connection.h"

namespace tessela::database {

// Restos come from m_opening when it is set; otherwise the count is invented on this year's lines.
// Each gets a DESPES row on an extra-budget ficha, the origin columns, and a liquidation when
// processed, then a fate: paid, cancelled or carried on into m_restosLeft. Their liability
// balances are summed and posted as Jan 1 openings. Fichas start after m_expense.back(), so this
// needs writeExpenditureBudget's lines.
void DemoBuilder::writeRestosAnteriores()
{
    const int previous = m_year - 1;
    const QDate jan1(m_year, 1, 1);
    auto &desliq = desliqWriter();
    auto &despag = despagWriter();

    // Extra-budgetary lines per entity, link and kind carry the restos.
    QHash<QString, int> extraLine; // "empresa|codigo|P" -> ficha
    int ficha = m_expense.back().ficha + 1;
    QHash<QString, std::int64_t> opening; // "empresa|codigo|account" -> amount
    // Start at 1000000, apart from writeCommitments' DESLIQ and DESPAG keys, which count from 1.
    int liqPk = 1000000, pagPk = 1000000;
    // At least 20, otherwise 8% of m_target: a target of 1000 gives 80.
    const int count = std::max(20, m_target * 8 / 100);
    // Origins are drawn only from ordinary lines, never from the reserve or the special credit.
    std::vector<int> budgetary;
    for (std::size_t i = 0; i < m_expense.size(); ++i)
        if (m_expense[i].categoria != u"9" && !m_expense[i].especial)
            budgetary.push_back(int(i));
    // The restos the previous exercise left, or restos invented on this year's lines.
    const auto invented = [&] {
        DemoCarryOver::Resto r;
        r.origin = m_expense[std::size_t(
            budgetary[std::size_t(m_rng.between(0, std::int64_t(budgetary.size()) - 1))])];
        r.processed = m_rng.chance(0.5);
        r.amount = m_rng.amountCents(50000, 6000000);
        r.date = QDate(previous, 1, 1).addDays(m_rng.between(30, 364));
        return r;
    };
    const int restos = m_opening ? int(m_opening->restos.size()) : count;
    // Per-entity counter offset by 90000, so the third resto of empresa 1 gets nempg 90003 and
    // stays clear of this year's commitment numbers.
    QHash<int, int> nempgOf;
    for (int i = 0; i < restos; ++i) {
        const DemoCarryOver::Resto resto
            = m_opening ? m_opening->restos[std::size_t(i)] : invented();
        const ExpenseLine &origin = resto.origin;
        const bool processed = resto.processed;
        const QString kind = processed ? QStringLiteral("P") : QStringLiteral("N");
        const QString key
            = QString::number(origin.empresa) + u'|' + origin.link.codigo + u'|' + kind;
        // The patrimonial liability that holds the resto. It is also written into the extra line's
        // account column and keys the opening balance.
        const int balco = processed ? account::RestosProcessados : account::RestosNaoProcessados;
        if (!extraLine.contains(key)) {
            extraLine.insert(key, ficha);
            // An extra-budget line ("S") with no classification and zero appropriation. Its flag
            // column records whether it carries processed restos.
            desdisWriter().add({ficha,
                                QStringLiteral("S"),
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                origin.poder,
                                origin.orgao,
                                origin.unidade,
                                origin.poder + origin.orgao + origin.unidade,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                QStringLiteral("F"),
                                QStringLiteral("NV"),
                                QString::number(balco),
                                processed ? QStringLiteral("S") : QStringLiteral("N"),
                                origin.link.grupo,
                                QStringLiteral("1"),
                                origin.link.codigo,
                                QStringLiteral("%1").arg(origin.empresa, 4, 10, QLatin1Char('0')),
                                origin.empresa,
                                origin.link.grupo,
                                origin.link.codigo,
                                cents(0),
                                QStringLiteral("N")});
            ++ficha;
        }
        const int extraFicha = extraLine.value(key);
        const std::int64_t amount = resto.amount;
        const QDate date = resto.date;
        const int pkemp = m_nextPkemp++;
        const int nempg = ++nempgOf[origin.empresa] + 90000; // numbers of the year before
        const int codif
            = m_creditors[std::size_t(m_rng.between(0, std::int64_t(m_creditors.size()) - 1))];
        opening[QString::number(origin.empresa) + u'|' + origin.link.codigo + u'|'
                + QString::number(balco)]
            += amount;

        // The commitment row is dated in the previous year and numbered "pkemp/year". Only
        // processed restos carry a liquidation date.
        despesWriter().add({pkemp,
                            nullptr,
                            nempg,
                            extraFicha,
                            codif,
                            date,
                            cents(amount),
                            QStringLiteral("OR"),
                            origin.categoria,
                            origin.grupo,
                            origin.modalidade,
                            origin.elemento,
                            QStringLiteral("00"),
                            QStringLiteral("00"),
                            origin.catec(),
                            origin.empresa,
                            origin.link.grupo,
                            origin.link.codigo,
                            1,
                            QStringLiteral("NF %1").arg(m_rng.between(1000, 99999)),
                            date.addDays(30),
                            0,
                            processed ? sql::Value(date) : sql::Value(),
                            QStringLiteral("%1/%2").arg(pkemp).arg(date.year()),
                            QStringLiteral("N"),
                            QStringLiteral("N")});
        // The columns of the resto's origin, which the restos computation carries.
        m_connection.execute(
            m_tx,
            QStringLiteral("UPDATE DESPES SET CODLO_ANT = ?, CFPRO_ANT = ?, CATEC_ANT = ?, "
                           "TPEM_RESTO = 'OR', FRG = ?, FRI = '1', FRC = ? WHERE PKEMP = ?"),
            {origin.poder + origin.orgao + origin.unidade,
             origin.funcao + u'.' + origin.subfuncao + u'.' + origin.programa + u'.'
                 + origin.projativ,
             origin.catec(), origin.link.grupo, origin.link.codigo, pkemp});
        // Processed restos were liquidated in the previous year, so their DESLIQ row takes the
        // original date.
        if (processed)
            desliq.add({liqPk++, pkemp, date, cents(amount)});

        const BankAccount &b = bank(origin.empresa, origin.link);
        const double fate = m_rng.unit();
        const QString number = QStringLiteral("%1/%2").arg(nempg).arg(date.year());
        // Payment writes DESPAG and the bank outflow. The financial system posts the payment of
        // restos against cash; the patrimonial system clears the liability against the bank.
        const auto pay = [&](QDate when) {
            despag.add({pagPk++, pkemp, when, cents(amount), b.conta});
            cashOut(b, when, amount, QStringLiteral("PAGAMENTO RESTOS EMPENHO %1").arg(number));
            const QString discri
                = QStringLiteral("PAGAMENTO DE RESTOS A PAGAR - EMPENHO %1").arg(number);
            m_ledger->post(origin.empresa, origin.link, when,
                           processed ? account::PagamentoRestosProcessados
                                     : account::PagamentoRestosNaoProcessados,
                           account::financialCash(b.balco), amount, discri);
            m_ledger->post(origin.empresa, origin.link, when, balco, b.balco, amount, discri);
        };
        // Cancellation writes a negative type 2 row under a new pkemp pointing to the resto. It
        // lowers the liability into AtivoRealLiquido and records CancelamentoRestos against
        // SuperavitEconomico.
        const auto cancel = [&](QDate when) {
            despesWriter().add({m_nextPkemp++,
                                pkemp,
                                nempg,
                                extraFicha,
                                codif,
                                when,
                                cents(-amount),
                                QStringLiteral("OR"),
                                origin.categoria,
                                origin.grupo,
                                origin.modalidade,
                                origin.elemento,
                                QStringLiteral("00"),
                                QStringLiteral("00"),
                                origin.catec(),
                                origin.empresa,
                                origin.link.grupo,
                                origin.link.codigo,
                                2,
                                QString(),
                                nullptr,
                                0,
                                nullptr,
                                QString(),
                                QStringLiteral("N"),
                                QStringLiteral("N")});
            const QString discri
                = QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR - EMPENHO %1").arg(number);
            m_ledger->post(origin.empresa, origin.link, when, balco, account::AtivoRealLiquido,
                           amount, discri);
            m_ledger->post(origin.empresa, origin.link, when, account::CancelamentoRestos,
                           account::SuperavitEconomico, amount, discri);
        };
        // Neither paid nor cancelled: still owed at the end of this exercise.
        const auto leave = [&] {
            m_restosLeft.push_back(resto);
        };
        // Processed: 75% paid, 5% cancelled, 20% left. Not processed: 45% liquidated and paid, 10%
        // liquidated but left, 25% cancelled, 20% left untouched.
        if (processed) {
            if (fate < 0.75)
                pay(dayOfYear(5, 200));
            else if (fate < 0.80)
                cancel(dayOfYear(100, 360));
            else
                leave();
        } else {
            if (fate < 0.45) {
                const QDate liq = dayOfYear(10, 250);
                desliq.add({liqPk++, pkemp, liq, cents(amount)});
                // Liquidation falls by day 250 and payment at most 30 days later, so the payment
                // stays in this year.
                pay(liq.addDays(m_rng.between(0, 30)));
            } else if (fate < 0.55) {
                desliq.add({liqPk++, pkemp, dayOfYear(10, 330), cents(amount)});
                leave();
            } else if (fate < 0.80) {
                cancel(dayOfYear(100, 360));
            } else {
                leave();
            }
        }
    }
    // Their opening balances.
    for (auto it = opening.constBegin(); it != opening.constEnd(); ++it) {
        const QStringList parts = it.key().split(u'|');
        const int empresa = parts[0].toInt();
        Link link;
        for (const Link &l : m_links)
            if (l.codigo == parts[1])
                link = l;
        m_ledger->post(empresa, link, jan1, account::AtivoRealLiquido, parts[2].toInt(), it.value(),
                       QStringLiteral("SALDO DE ABERTURA - RESTOS A PAGAR"), 1);
    }
}

// Each month on the 20th the prefeitura's treasury bank pays the câmara's. Both entities post the
// transfer in the budget control, financial, patrimonial and result systems, mirrored between
// granted and received.
void DemoBuilder::writeTransfers()
{
    // The prefeitura hands the câmara its budget in twelve duodécimos.
    const Link &tesouro = m_links.front();
    const BankAccount &from = bank(1, tesouro);
    const BankAccount &to = bank(2, tesouro);
    // Exact because writeExpenditureBudget rounded m_transferTotal to a multiple of 1200000.
    const std::int64_t month = m_transferTotal / 12;
    for (int m = 1; m <= 12; ++m) {
        const QDate date(m_year, m, 20);
        const QString discri
            = QStringLiteral("REPASSE DE DUODÉCIMO %1/%2 À CÂMARA").arg(m).arg(m_year);
        cashOut(from, date, month, discri);
        cashIn(to, date, month, discri);
        m_ledger->post(1, tesouro, date, account::TransferenciaConcedida,
                       account::TransferenciaConcedidaControle, month, discri);
        // Same 131-to-211 mapping as expense lines. The câmara's side maps a 141 revenue account
        // to 221 instead.
        m_ledger->post(1, tesouro, date, account::TransferenciaConcedida - 131000 + 211000,
                       account::financialCash(from.balco), month, discri);
        m_ledger->post(1, tesouro, date, account::AtivoRealLiquido, from.balco, month, discri);
        m_ledger->post(1, tesouro, date, account::SuperavitEconomico,
                       account::TransferenciaConcedidaResultado, month, discri);
        m_ledger->post(2, tesouro, date, account::TransferenciaRecebidaControle,
                       account::TransferenciaRecebida, month, discri);
        m_ledger->post(2, tesouro, date, account::financialCash(to.balco),
                       account::TransferenciaRecebida - 141000 + 221000, month, discri);
        m_ledger->post(2, tesouro, date, to.balco, account::AtivoRealLiquido, month, discri);
        m_ledger->post(2, tesouro, date, account::TransferenciaRecebidaResultado,
                       account::SuperavitEconomico, month, discri);
    }
}

// Bidder guarantees pass through the prefeitura's treasury bank as extra-budget deposits. Then the
// prefeitura and autarquia each post their dívida ativa and contract records on their own links.
void DemoBuilder::writeOtherMovements()
{
    const Link &tesouro = m_links.front();
    const BankAccount &b = bank(1, tesouro);
    // Guarantees deposited by bidders (cauções), most returned within the year.
    const int deposits = std::max(5, m_target / 200);
    for (int i = 0; i < deposits; ++i) {
        const std::int64_t amount = m_rng.amountCents(100000, 5000000);
        const QDate in = dayOfYear(2, 300);
        QString discri
            = QStringLiteral("DEPÓSITO DE CAUÇÃO - CONTRATO %1/%2").arg(i + 1).arg(m_year);
        cashIn(b, in, amount, discri);
        m_ledger->post(1, tesouro, in, account::financialCash(b.balco), account::DepositosRecebidos,
                       amount, discri);
        m_ledger->post(1, tesouro, in, b.balco, account::Depositos, amount, discri);
        // Sixty percent are returned 10–60 days after deposit. Deposits fall by day 300, so
        // returns stay within the year.
        if (m_rng.chance(0.6)) {
            const QDate out = in.addDays(m_rng.between(10, 60));
            discri = QStringLiteral("DEVOLUÇÃO DE CAUÇÃO - CONTRATO %1/%2").arg(i + 1).arg(m_year);
            cashOut(b, out, amount, discri);
            m_ledger->post(1, tesouro, out, account::DepositosDevolvidos,
                           account::financialCash(b.balco), amount, discri);
            m_ledger->post(1, tesouro, out, account::Depositos, b.balco, amount, discri);
        }
    }
    // Dívida ativa: taxes not paid in the year are inscribed; old ones are written off.
    const QDate dec31(m_year, 12, 31);
    // Only the prefeitura and autarquia inscribe dívida ativa. The autarquia posts on m_links[6],
    // its L700 link; the prefeitura posts on the treasury link.
    for (const Entity &e : m_entities) {
        if (e.role != Role::Prefeitura && e.role != Role::Autarquia)
            continue;
        const Link &link = e.role == Role::Autarquia ? m_links[6] : tesouro;
        // Base is the entity's share of the whole budget. Inscriptions take 2–4% of it, write-offs
        // 0.2–0.6% and contract guarantees 0.5–2%.
        const std::int64_t base = std::int64_t(double(m_budget) * e.share);
        QString discri = QStringLiteral("INSCRIÇÃO EM DÍVIDA ATIVA DO EXERCÍCIO");
        const std::int64_t inscribed = m_rng.shareCents(base, 0.02, 0.04);
        m_ledger->post(e.empresa, link, dec31, account::DividaAtiva, account::AtivoRealLiquido,
                       inscribed, discri);
        m_ledger->post(e.empresa, link, dec31, account::InscricaoDividaAtiva,
                       account::SuperavitEconomico, inscribed, discri);
        discri = QStringLiteral("CANCELAMENTO DE DÍVIDA ATIVA PRESCRITA");
        const std::int64_t cancelled = m_rng.shareCents(base, 0.002, 0.006);
        m_ledger->post(e.empresa, link, dec31, account::AtivoRealLiquido, account::DividaAtiva,
                       cancelled, discri);
        m_ledger->post(e.empresa, link, dec31, account::SuperavitEconomico,
                       account::CancelamentoDividaAtiva, cancelled, discri);
        // Contracts signed in the year, held in the compensated accounts.
        m_ledger->post(e.empresa, link, dayOfYear(30, 330), account::GarantiasRecebidas,
                       account::GarantiasContrapartida, m_rng.shareCents(base, 0.005, 0.02),
                       QStringLiteral("REGISTRO DE CONTRATOS E GARANTIAS"));
    }
}

} // namespace tessela::database

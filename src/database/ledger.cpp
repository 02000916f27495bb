// SPDX-License-Identifier: GPL-3.0-or-later

#include "ledger.h"

#include <map>

namespace tessela::database {

Ledger::Ledger(sql::Connection &connection, sql::Transaction &tx, ChartOfAccounts &chart)
    : m_connection(connection)
    , m_tx(tx)
    , m_chart(chart)
    , m_writer(connection, tx, QStringLiteral("CONDIA"),
               {QStringLiteral("LOTE"), QStringLiteral("EMPRESA"), QStringLiteral("VINGRUPO"),
                QStringLiteral("VINCODIGO"), QStringLiteral("BALCO"), QStringLiteral("TITCO"),
                QStringLiteral("DATAE"), QStringLiteral("DEBIT"), QStringLiteral("CREDI"),
                QStringLiteral("IE"), QStringLiteral("DISCRI")})
{}

void Ledger::post(int empresa, const Link &link, QDate date, int debitAccount, int creditAccount,
                  std::int64_t amountCents, const QString &discri, int ie)
{
    // A zero amount writes no rows and leaves the batch number unchanged.
    if (amountCents == 0)
        return;
    // A negative amount swaps the sides. Posting debit 1, credit 2 for -500 writes debit 2, credit
    // 1 for 500, so CONDIA rows never carry negative amounts.
    if (amountCents < 0) {
        std::swap(debitAccount, creditAccount);
        amountCents = -amountCents;
    }
    // Both sides of the entry get the same LOTE, which pairs the two CONDIA rows.
    ++m_lote;
    writeSide(empresa, link, date, debitAccount, amountCents, 0, discri, ie);
    writeSide(empresa, link, date, creditAccount, 0, amountCents, discri, ie);
}

void Ledger::writeSide(int empresa, const Link &link, QDate date, int account, std::int64_t debit,
                       std::int64_t credit, const QString &discri, int ie)
{
    // The chart supplies the account's BALCO code and short title for the row.
    const ChartOfAccounts::Account &a = m_chart.account(account);
    m_writer.add({m_lote, empresa, link.grupo, link.codigo, a.balco, a.title30, date, cents(debit),
                  cents(credit), ie, discri});
    // Totals accumulate as rows are written, so the balance queries and writeClosing read them
    // without querying CONDIA.
    Totals &t = m_totals[key(empresa, account)];
    t.debit += debit;
    t.credit += credit;
}

std::int64_t Ledger::debitMinusCredit(int empresa, int account) const
{
    const Totals t = m_totals.value(key(empresa, account));
    return t.debit - t.credit;
}

std::int64_t Ledger::debitMinusCredit(int account) const
{
    std::int64_t sum = 0;
    for (auto it = m_totals.constBegin(); it != m_totals.constEnd(); ++it) {
        // Following key(), the low six decimal digits are the account, so this sums that account
        // over every entity.
        if (it.key() % 1000000 == account)
            sum += it->debit - it->credit;
    }
    return sum;
}

void Ledger::writeClosing(const QList<int> &entities)
{
    // Totals per entity and code at every level: each posted account adds to its parents.
    std::map<int, std::map<int, Totals>> levels; // entity -> code -> totals
    for (auto it = m_totals.constBegin(); it != m_totals.constEnd(); ++it) {
        // Splits the key back into its parts: entity 3 and account 112 come from key 3000112.
        const int empresa = int(it.key() / 1000000);
        const int code = int(it.key() % 1000000);
        auto &perCode = levels[empresa];
        // The posted code plus every parent from ChartOfAccounts::parents, so each level's totals
        // include all postings beneath it.
        for (int c : [&] {
                 auto codes = ChartOfAccounts::parents(code);
                 codes.insert(codes.begin(), code);
                 return codes;
             }()) {
            perCode[c].debit += it->debit;
            perCode[c].credit += it->credit;
        }
    }

    // SALDO is taken on the account's own side. With debit 500 and credit 200, nature 'D' gives
    // 300 and any other nature gives -300.
    const auto saldo = [](QChar nature, const Totals &t) {
        return nature == QLatin1Char('D') ? t.debit - t.credit : t.credit - t.debit;
    };

    InsertWriter conpla(m_connection, m_tx, QStringLiteral("CONPLA"),
                        {QStringLiteral("BALCO"), QStringLiteral("TITCO"),
                         QStringLiteral("NATUREZA"), QStringLiteral("DEBIT"),
                         QStringLiteral("CREDIT"), QStringLiteral("SALDO")});
    InsertWriter velq(m_connection, m_tx, QStringLiteral("CONPLA_VELQ"),
                      {QStringLiteral("EMPRESA"), QStringLiteral("BALCO"), QStringLiteral("TITCO"),
                       QStringLiteral("NATUREZA"), QStringLiteral("DEBIT"),
                       QStringLiteral("CREDIT"), QStringLiteral("SALDO")});
    // Every account of the chart is written, so accounts without postings get rows of zeros.
    for (const ChartOfAccounts::Account &a : m_chart.accounts()) {
        Totals all;
        for (int empresa : entities) {
            // operator[] yields zero totals for a listed entity that has nothing under this code,
            // and its row is still written.
            const Totals t = levels[empresa][a.code];
            all.debit += t.debit;
            all.credit += t.credit;
            velq.add({empresa, a.balco, a.title, QString(a.nature), cents(t.debit), cents(t.credit),
                      cents(saldo(a.nature, t))});
        }
        // The CONPLA row is the sum over the listed entities only.
        conpla.add({a.balco, a.title, QString(a.nature), cents(all.debit), cents(all.credit),
                    cents(saldo(a.nature, all))});
    }
}

} // namespace tessela::database

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chartofaccounts.h"
#include "insertwriter.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace tessela::sql {
class Connection;
class Transaction;
} // namespace tessela::sql

namespace tessela::database {

// A resource link (vínculo): group and code.
struct Link
{
    QString grupo;
    QString codigo;
};

// The double-entry ledger of the demo exercise. Every entry debits one account and credits
// another of the same system with the same amount, for one entity and resource link; each side
// is a CONDIA row. The ledger keeps the totals per entity and account, from which the closing
// balances of CONPLA and CONPLA_VELQ are written, so they follow from the entries by
// construction.
class Ledger
{
public:
    Ledger(sql::Connection &connection, sql::Transaction &tx, ChartOfAccounts &chart);

    // Posts an entry of amountCents; a negative amount posts the reverse entry. Zero posts
    // nothing. ie 1 marks the opening entries of the exercise.
    void post(int empresa, const Link &link, QDate date, int debitAccount, int creditAccount,
              std::int64_t amountCents, const QString &discri, int ie = 0);

    // The balance (debit − credit) of an account for one entity, or for all entities.
    std::int64_t debitMinusCredit(int empresa, int account) const;
    std::int64_t debitMinusCredit(int account) const;

    // Writes every account of the chart to CONPLA (all entities) and to CONPLA_VELQ (one row per
    // entity that has entries), with every parent level summed and SALDO on the account's side.
    void writeClosing(const QList<int> &entities);

    std::int64_t rows() const { return m_writer.rows(); }

private:
    struct Totals
    {
        std::int64_t debit = 0;
        std::int64_t credit = 0;
    };
    static std::int64_t key(int empresa, int account)
    {
        return std::int64_t(empresa) * 1000000 + account;
    }
    void writeSide(int empresa, const Link &link, QDate date, int account, std::int64_t debit,
                   std::int64_t credit, const QString &discri, int ie);

    sql::Connection &m_connection;
    sql::Transaction &m_tx;
    ChartOfAccounts &m_chart;
    InsertWriter m_writer;
    QHash<std::int64_t, Totals> m_totals;
    int m_lote = 0;
};

} // namespace tessela::database

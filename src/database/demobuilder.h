// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chartofaccounts.h"
#include "demoexercise.h"
#include "demorandom.h"
#include "insertwriter.h"
#include "ledger.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace tessela::sql {
class Connection;
class Transaction;
} // namespace tessela::sql

namespace tessela::database {

// The official classifications shipped with the library (reference/*.csv): names by code.
struct ReferenceData
{
    QHash<QString, QString> revenueName; // "1721.01.02.00" -> name
    QHash<QString, int> revenueLevel;
    QHash<QString, QString> categoria, grupo, modalidade, elemento;
    QHash<QString, QString> funcao, subfuncao;

    static ReferenceData load();
};

// The entities of the demo municipality.
enum class Role { Prefeitura, Camara, Autarquia, Previdencia };

struct Entity
{
    int empresa = 0;
    Role role = Role::Prefeitura;
    QString nome;
    QString poder, orgao; // administrative unit of its budget
    double share = 0;     // part of the municipality's revenue
};

struct BankAccount
{
    int conta = 0;
    int empresa = 0;
    Link link;
    int balco = 0; // patrimonial cash account 3111xx
};

struct RevenueLine
{
    int ficha = 0;
    QString codre;
    int empresa = 0;
    Link link;
    std::int64_t forecast = 0;   // initial forecast (negative for deductions)
    std::int64_t alteration = 0; // RECALP
    int account = 0;             // 141xxx
    int mutation = 0;            // 0, or the result account of a patrimonial mutation
    int deducted = -1;           // index of the line a deduction reduces
    double deductedShare = 0;    // part of each collection of that line it takes
};

struct ExpenseLine
{
    int ficha = 0;
    int empresa = 0;
    Link link;
    QString categoria, grupo, modalidade, elemento;
    QString poder, orgao, unidade;
    QString funcao, subfuncao, programa, projativ;
    QString tipo;
    std::int64_t dotac = 0;
    std::int64_t updated = 0; // after the budget changes
    bool especial = false;
    int account = 0; // 131xxx
    QString catec() const
    {
        return categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento
               + QStringLiteral(".00");
    }
};

// What one exercise leaves to the next: what it holds on 31 December, which the next exercise
// opens with.
struct DemoCarryOver
{
    int year = 0; // the exercise that closed
    // Cash of each bank account, "empresa|grupo|codigo".
    QHash<QString, std::int64_t> cash;
    // Debit − credit of the patrimonial accounts carried (goods, dívida ativa, funded debt,
    // deposits, guarantees), "empresa|account".
    QHash<QString, std::int64_t> balances;
    // The restos a pagar unpaid on 31 December: those of earlier exercises still open and the
    // exercise's inscription.
    struct Resto
    {
        ExpenseLine origin;
        bool processed = false;
        std::int64_t amount = 0;
        int nempg = 0;
        QDate date; // of the commitment
    };
    std::vector<Resto> restos;
};

// Generates the whole exercise in one transaction (see DemoExercise). With an opening, the cash,
// patrimonial balances and restos a pagar of the year before are the previous exercise's closing
// instead of invented ones.
class DemoBuilder
{
public:
    DemoBuilder(sql::Connection &connection, sql::Transaction &tx, const DemoOptions &options,
                const DemoExercise::Progress &progress, const DemoCarryOver *opening = nullptr);
    ~DemoBuilder();

    void run();
    DemoStatistics statistics() const;
    // What this exercise leaves to the next; after run().
    DemoCarryOver carryOver() const;

private:
    // demo_setup.cpp
    void writeParameters();
    void writeEntities();
    void writeLinks();
    void writeClassifications();
    void writeCreditors();
    void writeBankAccounts();
    void openingBalances();
    // demo_revenue.cpp
    void writeRevenueClassification();
    void writeRevenueBudget();
    void collectRevenue();
    QString ensureRevenueCode(const QString &code, const QString &name, int level);
    // demo_expenditure.cpp
    void writeExpenditureBudget();
    void writeBudgetChanges();
    void writeCommitments();
    void writeRestosAnteriores();
    void writeTransfers();
    void writeOtherMovements();
    // demo_closing.cpp
    void inscribeRestos();
    void closeResults();

    InsertWriter &writer(const QString &table, const QStringList &columns);
    // The writers of the tables filled from more than one place.
    InsertWriter &desdisWriter();
    InsertWriter &despesWriter();
    InsertWriter &desliqWriter();
    InsertWriter &despagWriter();
    const BankAccount &bank(int empresa, const Link &link) const;
    static QString bankKey(const BankAccount &b); // "empresa|grupo|codigo"
    // The patrimonial accounts whose balances an exercise carries to the next (besides cash and
    // restos a pagar).
    static constexpr int CarriedAccounts[]
        = {account::BensMoveis,    account::BensImoveis, account::DividaAtiva,
           account::DividaFundada, account::Depositos,   account::GarantiasRecebidas};
    void cashIn(const BankAccount &b, QDate date, std::int64_t amount, const QString &histo);
    void cashOut(const BankAccount &b, QDate date, std::int64_t amount, const QString &histo);
    QDate dayOfYear(int from = 1, int to = 366); // a date of the exercise, day numbers inclusive
    QString personName();
    QString cpf();
    QString cnpj();

    sql::Connection &m_connection;
    sql::Transaction &m_tx;
    DemoOptions m_options;
    DemoExercise::Progress m_progress;
    DemoRandom m_rng;
    ReferenceData m_reference;
    ChartOfAccounts m_chart;
    std::unique_ptr<Ledger> m_ledger;
    std::map<QString, std::unique_ptr<InsertWriter>> m_writers;

    int m_year = 2024;
    int m_target = 2000;       // commitments aimed at
    std::int64_t m_budget = 0; // the municipality's revenue forecast, cents
    std::vector<Entity> m_entities;
    std::vector<Link> m_links;
    std::vector<BankAccount> m_banks;
    QHash<QString, int> m_bankIndex; // "empresa|grupo|codigo" -> index in m_banks
    std::vector<RevenueLine> m_revenue;
    std::vector<ExpenseLine> m_expense;
    std::vector<int> m_creditors, m_grantees;
    QHash<QString, int> m_rectabLevel; // RECTAB rows written
    std::int64_t m_transferTotal = 0;  // prefeitura to câmara (duodécimos)

    // Open commitments of the exercise, for the year-end inscription.
    struct OpenCommitment
    {
        int pkemp, nempg, empresa;
        Link link;
        std::int64_t processado, naoProcessado;
        std::size_t line; // in m_expense
        QDate date;
    };
    std::vector<OpenCommitment> m_open;
    const DemoCarryOver *m_opening = nullptr;
    std::vector<DemoCarryOver::Resto> m_restosLeft; // restos of earlier years still open
    QHash<int, std::int64_t> m_cash;                // bank account (CONTA) -> balance
    int m_nextPkemp = 1;
    int m_nextOrdcai = 1;
    std::int64_t m_commitments = 0;
};

} // namespace tessela::database

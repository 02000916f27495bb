// SPDX-License-Identifier: GPL-3.0-or-later

#include "analisedata.h"

#include "analisequeries.h"
#include "connection.h"
#include "numberformat.h"
#include "preparedstatement.h"
#include "transaction.h"

namespace tessela::balance {

namespace {

// The summary accounts in the order the sections read them, with the name their
// missing-account message gives. An empty name: read silently as 0 when missing (the check
// accounts of the economic result and of the net worth).
struct Conta
{
    // The code as CONPLA.BALCO holds it once trimmed, and so the key looked up in
    // AnaliseFontes::saldos.
    const char *balco;
    const char *nome;
};

// 28 distinct codes: contasResumo binds them in this order and nomeContaResumo searches them, so a
// code computeAnalise reads but this table lacks is never fetched and is reported as missing. Two
// codes share the name "Receita Orcamentaria", and 210000 is named by its own code.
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

} // namespace

// A linear search over the table. A code not in it returns the code itself, which is never empty,
// so only the four listed with an empty name are read silently.
QString nomeContaResumo(const QString &balco)
{
    for (const Conta &c : Contas)
        if (balco == QLatin1String(c.balco))
            return QString::fromUtf8(c.nome);
    return balco;
}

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
    // The indices below follow the order analiseQueries returns: the summary balances, the bank
    // cash, then the ledger sums.
    const QList<StatementQuery> queries
        = analiseQueries(contasResumo(), dataFinal, filtroCondia, filtroDescon);
    AnaliseFontes f;
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    {
        // Each block ends its result set before the next statement is prepared and before the
        // commit.
        sql::ResultSet rs = connection.prepare(tx, queries[0].text).open(tx, queries[0].params);
        // Trimmed so a padded BALCO matches the unpadded codes computeAnalise looks up. A code the
        // chart lacks leaves no key here.
        while (rs.next())
            f.saldos[rs.value(0).toString().trimmed()] = rs.value(1).toMoney();
    }
    {
        sql::ResultSet rs = connection.prepare(tx, queries[1].text).open(tx, queries[1].params);
        // A null DISPONIVEL reads as zero through Value's conversion. Without a row, the default
        // stays.
        if (rs.next())
            f.disponivelContas = rs.value(0).toMoney();
    }
    {
        sql::ResultSet rs = connection.prepare(tx, queries[2].text).open(tx, queries[2].params);
        if (rs.next()) {
            // Same order as the query's columns AFA, APA, PFA, PPA, VPF, VAF; the two lists must
            // change together.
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
    // computeAnalise compares V7 with V3, V11 with V4 and the economic result by this text, so the
    // pattern decides when erro3, erro4 and ERRO10 print.
    return formatFloat(QStringLiteral("#,##0.00"), value);
}
} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "restossummary.h"

#include "connection.h"
#include "preparedstatement.h"
#include "provider.h"
#include "restosschema.h"
#include "transaction.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace tessela::restos {

namespace {

enum Amount { Disponivel, RpAntProc, RpAntNProc, RpInscProc, RpInscNProc, APagar, AmountCount };

constexpr std::array<const char *, AmountCount> AmountNames{
    "DISPONIVEL", "RP_ANT_PROC", "RP_ANT_NPROC", "RP_INSC_PROC", "RP_INSC_NPROC", "APAGAR"};

struct SummaryRow
{
    sql::Value empresa, vingrupo, vincodigo;
    std::array<Money, AmountCount> amounts{};
};

// The rows of the summary are the entities and links of FRESPA, RECDIS, DESDIS, DESCON and the
// commitments; those with neither cash nor restos are dropped. Every amount comes from FRESPA or
// from the accounts' movements, so the rows that stay are exactly the keys of the first two
// aggregates below: their keys are made from those, and the union of every table (which reads all
// the commitments) is never needed.
// Aggregates added to the rows: the first three columns are the key, then one column per
// amount named in the list.
struct Aggregate
{
    const char *sql;
    std::vector<Amount> amounts;
    bool addsKeys; // a key not seen yet makes a row; otherwise such a row is ignored
};

const Aggregate Aggregates[] = {
    {"SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(APAGAR) FROM FRESPA "
     "GROUP BY 1, 2, 3",
     {APagar},
     true},
    {"SELECT COALESCE(DESCON.EMPRESA, 0), DESCON.VINGRUPO, DESCON.VINCODIGO, "
     "CAST(SUM(COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0)) AS NUMERIC(14,2)) "
     "FROM DESCON INNER JOIN ORDCAI ON ORDCAI.CONTA = DESCON.CONTA GROUP BY 1, 2, 3",
     {Disponivel},
     true},
    {"SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(PROCESSADO), SUM(NPROCESSADO) FROM "
     "FRESPA "
     "WHERE INSC IN ('F', 'E', 'S', 'R') AND EXTRA = 'S' GROUP BY 1, 2, 3",
     {RpAntProc, RpAntNProc},
     false},
    // A union, not a union all: two identical grouped rows count once.
    {"SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(PROCESSADO), CAST(0 AS NUMERIC(18,2)) "
     "FROM FRESPA "
     "WHERE INSC IN ('F', 'E') AND EXTRA = 'N' GROUP BY 1, 2, 3 "
     "UNION SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(PROCESSADO), SUM(NPROCESSADO) "
     "FROM FRESPA "
     "WHERE INSC IN ('S', 'R') AND EXTRA = 'N' GROUP BY 1, 2, 3",
     {RpInscProc, RpInscNProc},
     false},
};

// The key as the database compares it: trailing blanks do not count, null is apart from blank.
QString keyPart(const sql::Value &v)
{
    if (v.isNull())
        return QStringLiteral("\x01");
    QString text = v.toString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Ascending as the database orders codes: null first, trailing blanks not counted.
int compareKeyPart(const sql::Value &a, const sql::Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return keyPart(a).compare(keyPart(b));
}

QString keyOf(const sql::ResultSet &rs)
{
    return keyPart(rs.value(0)) + QLatin1Char('\x1f') + keyPart(rs.value(1)) + QLatin1Char('\x1f')
           + keyPart(rs.value(2));
}

} // namespace

RestosSummary::RestosSummary(sql::Connection &conexao, sql::Connection &conexaoAnt)
    : m_conexao(conexao)
    , m_conexaoAnt(conexaoAnt)
{
    const QString format = QStringLiteral("#,0.00");
    m_vinculos.setLogChanges(false);
    m_vinculos.addField(QStringLiteral("EMPRESA"), FieldType::Integer);
    m_vinculos.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
    m_vinculos.addField(QStringLiteral("VINCODIGO"), FieldType::Text, 3);
    for (const char *name : AmountNames) {
        m_vinculos.addField(QLatin1String(name), FieldType::Money, 2);
        m_vinculos.setDisplayFormat(QLatin1String(name), format);
    }
    m_lookVinc.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
    m_lookVinc.addField(QStringLiteral("VINCODIGO"), FieldType::Text, 3);
    m_lookVinc.addField(QStringLiteral("VINCODIGONOME"), FieldType::Text, 40);
    m_lookVinGrupo.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
    m_lookVinGrupo.addField(QStringLiteral("VINGRUPONOME"), FieldType::Text, 40);
    m_vinculos.addLookupField(
        QStringLiteral("CA"), FieldType::Text, 40, QStringLiteral("VINGRUPO;VINCODIGO"), m_lookVinc,
        QStringLiteral("VINGRUPO;VINCODIGO"), QStringLiteral("VINCODIGONOME"));
    m_vinculos.addLookupField(QStringLiteral("CAG"), FieldType::Text, 40,
                              QStringLiteral("VINGRUPO"), m_lookVinGrupo,
                              QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPONOME"));
    m_vinculos.addInternalCalcField(
        QStringLiteral("SALDO_FINAL"), FieldType::Money, 2, [](const Record &r) {
            return sql::Value(r.value(QStringLiteral("DISPONIVEL")).toMoney()
                              - r.value(QStringLiteral("APAGAR")).toMoney());
        });
    m_vinculos.setDisplayFormat(QStringLiteral("SALDO_FINAL"), format);
}

void RestosSummary::recompute()
{
    ensureFrespaEmpresa(m_conexao);
    ensureFrespaEmpresa(m_conexaoAnt);

    m_lookVinc.clear();
    m_lookVinGrupo.clear();
    Provider names(m_conexao);
    names.fill(m_lookVinc, QStringLiteral("SELECT * FROM VINCODIGO"));
    names.fill(m_lookVinGrupo, QStringLiteral("SELECT * FROM VINGRUPO"));

    std::vector<SummaryRow> rows;
    QHash<QString, std::size_t> byKey;
    {
        // One read-only transaction: every aggregate sees the same FRESPA.
        sql::Transaction tx(m_conexaoAnt, sql::Transaction::Access::ReadOnly);
        for (const Aggregate &aggregate : Aggregates) {
            sql::ResultSet rs = m_conexaoAnt.prepare(tx, QLatin1String(aggregate.sql)).open(tx);
            while (rs.next()) {
                const QString key = keyOf(rs);
                auto found = byKey.constFind(key);
                if (found == byKey.constEnd()) {
                    if (!aggregate.addsKeys)
                        continue; // a row without a match is ignored
                    found = byKey.insert(key, rows.size());
                    rows.push_back({rs.value(0), rs.value(1), rs.value(2), {}});
                }
                SummaryRow &row = rows[*found];
                for (std::size_t i = 0; i < aggregate.amounts.size(); ++i)
                    row.amounts[aggregate.amounts[i]] += rs.value(int(i) + 3).toMoney();
            }
        }
        tx.commit();
    }

    // Group, code and entity order, so that the rows of one group are adjacent.
    std::sort(rows.begin(), rows.end(), [](const SummaryRow &a, const SummaryRow &b) {
        const int g = compareKeyPart(a.vingrupo, b.vingrupo);
        if (g != 0)
            return g < 0;
        const int c = compareKeyPart(a.vincodigo, b.vincodigo);
        if (c != 0)
            return c < 0;
        return a.empresa.toInt64() < b.empresa.toInt64();
    });

    m_vinculos.disableControls();
    m_vinculos.clear();
    for (const SummaryRow &row : rows) {
        if (row.amounts[Disponivel] == Money() && row.amounts[APagar] == Money())
            continue;
        QList<sql::Value> values{row.empresa, row.vingrupo, row.vincodigo};
        for (Money amount : row.amounts)
            values << sql::Value(amount);
        m_vinculos.appendRecord(values);
    }
    m_vinculos.first();
    m_vinculos.enableControls();
}

} // namespace tessela::restos

#include "restossummary.h"

#include "connection.h"
#include "preparedstatement.h"
#include "provider.h"
#include "restosschema.h"
#include "transaction.h"

#include <QHash>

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

// The keys of the union: every entity (null as 0) and link of the tables that carry them.
const char *const KeysSql
    = "SELECT COALESCE(EMPRESA, 0) AS EMPRESA, VINGRUPO, VINCODIGO FROM FRESPA "
      "UNION SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO FROM RECDIS "
      "UNION SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO FROM DESDIS "
      "UNION SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO FROM DESCON "
      "UNION SELECT COALESCE(C.EMPRESA, 0), B.VINGRUPO, B.VINCODIGO FROM DESPES B "
      "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
      "ORDER BY 2, 3, 1";

// Aggregates added to the rows: the first three columns are the key, then one column per
// amount named in the list.
struct Aggregate
{
    const char *sql;
    std::vector<Amount> amounts;
};

const Aggregate Aggregates[] = {
    {"SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(APAGAR) FROM FRESPA "
     "GROUP BY 1, 2, 3",
     {APagar}},
    {"SELECT COALESCE(DESCON.EMPRESA, 0), DESCON.VINGRUPO, DESCON.VINCODIGO, "
     "CAST(SUM(COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0)) AS NUMERIC(14,2)) "
     "FROM DESCON INNER JOIN ORDCAI ON ORDCAI.CONTA = DESCON.CONTA GROUP BY 1, 2, 3",
     {Disponivel}},
    {"SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(PROCESSADO), SUM(NPROCESSADO) FROM "
     "FRESPA "
     "WHERE INSC IN ('F', 'E', 'S', 'R') AND EXTRA = 'S' GROUP BY 1, 2, 3",
     {RpAntProc, RpAntNProc}},
    // A union, not a union all: two identical grouped rows count once.
    {"SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(PROCESSADO), CAST(0 AS NUMERIC(18,2)) "
     "FROM FRESPA "
     "WHERE INSC IN ('F', 'E') AND EXTRA = 'N' GROUP BY 1, 2, 3 "
     "UNION SELECT COALESCE(EMPRESA, 0), VINGRUPO, VINCODIGO, SUM(PROCESSADO), SUM(NPROCESSADO) "
     "FROM FRESPA "
     "WHERE INSC IN ('S', 'R') AND EXTRA = 'N' GROUP BY 1, 2, 3",
     {RpInscProc, RpInscNProc}},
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
        sql::ResultSet keys = m_conexaoAnt.prepare(tx, QLatin1String(KeysSql)).open(tx);
        while (keys.next()) {
            const QString key = keyOf(keys);
            if (byKey.contains(key))
                continue;
            byKey.insert(key, rows.size());
            rows.push_back({keys.value(0), keys.value(1), keys.value(2), {}});
        }
        keys.close();
        for (const Aggregate &aggregate : Aggregates) {
            sql::ResultSet rs = m_conexaoAnt.prepare(tx, QLatin1String(aggregate.sql)).open(tx);
            while (rs.next()) {
                const auto found = byKey.constFind(keyOf(rs));
                if (found == byKey.constEnd())
                    continue; // a row without a match in the union is ignored
                SummaryRow &row = rows[*found];
                for (std::size_t i = 0; i < aggregate.amounts.size(); ++i)
                    row.amounts[aggregate.amounts[i]] += rs.value(int(i) + 3).toMoney();
            }
        }
        tx.commit();
    }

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

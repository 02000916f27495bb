// SPDX-License-Identifier: GPL-3.0-or-later

#include "linkview.h"

#include "connection.h"
#include "datamodule.h"
#include "interaction.h"
#include "preparedstatement.h"
#include "provider.h"
#include "transaction.h"

#include <QStringList>

#include "restosmessages.h"
#include <iterator>

namespace tessela::restos {

namespace {

const QString AmountFormat = QStringLiteral("#,0.00");

// The link condition over FRESPA F; two parameters: group and code.
const char *const Link = "F.VINGRUPO = ? AND F.VINCODIGO = ?";

// The cash of the link: its bank accounts' movements. No row when it has none.
const char *const SaldoSql
    = "SELECT SUM(ORDCAI.CREDI) - SUM(ORDCAI.DEBIT) FROM ORDCAI INNER JOIN DESCON ON "
      "DESCON.CONTA = ORDCAI.CONTA WHERE DESCON.VINGRUPO = ? AND DESCON.VINCODIGO = ? "
      "GROUP BY DESCON.VINGRUPO, DESCON.VINCODIGO";

// Every amount of the availability and of the totals over the link's FRESPA rows, in one pass:
// RP_ANT, PROC_EXER, PROC_OBRI, then INSC_ANT, INSC_PROCESSADOS, INSC_NAO_PROCESSADO,
// N_INSC_PROC, N_INSC_NPROC.
const char *const LinkSums[] = {
    "F.EXTRA = 'S' THEN F.APAGAR",
    "(F.INSC = 'F' OR F.INSC = 'E') AND F.EXTRA = 'N' THEN F.PROCESSADO",
    "F.INSC = 'S' AND F.PROCESSADO > 0 AND F.NPROCESSADO > 0 AND F.EXTRA = 'N' THEN F.PROCESSADO",
    "F.INSC = 'R' AND F.EXTRA = 'S' THEN F.APAGAR",
    "F.INSC IN ('E', 'F', 'S') AND F.EXTRA = 'N' THEN F.PROCESSADO",
    "F.INSC = 'S' AND F.NPROCESSADO > 0 AND F.EXTRA = 'N' THEN F.NPROCESSADO",
    "F.INSC = 'F' AND F.EXTRA = 'N' THEN F.NPROCESSADO",
    "F.INSC = 'N' AND F.EXTRA = 'N' THEN F.APAGAR",
};

// Builds one SELECT with a SUM(CASE WHEN … END) per entry of LinkSums, in the same order, so
// result column i is the sum of LinkSums[i]. A CASE without ELSE yields NULL for a row that does
// not match, and SUM skips NULLs.
QString linkSumsSql()
{
    QStringList sums;
    for (const char *s : LinkSums)
        sums << QStringLiteral("SUM(CASE WHEN %1 END)").arg(QLatin1String(s));
    return QStringLiteral("SELECT ") + sums.join(QStringLiteral(", "))
           + QStringLiteral(" FROM FRESPA F WHERE ") + QLatin1String(Link);
}

// Both lists share their columns and the link filter, and both need a non-processed amount above
// zero. The inscribed list also selects F.EMPRESA and keeps only exercise rows (EXTRA = 'N') with
// INSC 'S'. The other list takes INSC 'N' or 'F' with no EXTRA test. Each is ordered by date, then
// number.
QString listSql(bool inscribed)
{
    const QString columns
        = QStringLiteral("F.TIPO, F.NEMPG, F.PKEMP, CAST(F.DATAE AS DATE) AS DATAE, F.CFPRO, "
                         "F.CATEC, F.FICHA, F.NPROCESSADO, "
                         "F.PROCESSADO, F.APAGAR, F.TPEM, F.INSC, F.VINGRUPO, F.VINCODIGO, D.NOME");
    const QString from
        = QStringLiteral(" FROM FRESPA F LEFT JOIN DESFOR D ON D.CODIF = F.CODIF WHERE ")
          + QLatin1String(Link);
    if (inscribed)
        return QStringLiteral("SELECT F.EMPRESA, ") + columns + from
               + QStringLiteral(" AND F.INSC = 'S' AND F.NPROCESSADO > 0 AND F.EXTRA = 'N' ORDER "
                                "BY F.DATAE, F.NEMPG");
    return QStringLiteral("SELECT ") + columns + from
           + QStringLiteral(
               " AND F.INSC IN ('N', 'F') AND F.NPROCESSADO > 0 ORDER BY F.DATAE, F.NEMPG");
}

Money money(const Record &r, const char *field)
{
    return r.value(QLatin1String(field)).toMoney();
}

} // namespace

LinkView::LinkView(sql::Connection &conexaoAnt, Interaction &interaction)
    : m_conexaoAnt(conexaoAnt)
    , m_interaction(interaction)
{
    // The stored fields come first, in the order reopenTotals passes values to appendRecord:
    // group, code, cash, then LinkSums[0] to LinkSums[2].
    m_saldo.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
    m_saldo.addField(QStringLiteral("VINCODIGO"), FieldType::Text, 3);
    for (const char *f : {"SALDO_CC", "RP_ANT", "PROC_EXER", "PROC_OBRI"})
        m_saldo.addField(QLatin1String(f), FieldType::Money, 4);
    // DISPONIVEL is recomputed from the row's stored amounts. With SALDO_CC 1000, RP_ANT 200,
    // PROC_EXER 300 and PROC_OBRI 100 it is 400.
    m_saldo.addCalculatedField(
        QStringLiteral("DISPONIVEL"), FieldType::Money, 4, [](const Record &r) {
            return sql::Value(money(r, "SALDO_CC") - money(r, "RP_ANT") - money(r, "PROC_EXER")
                              - money(r, "PROC_OBRI"));
        });
    m_saldo.setDisplayFormat(QStringLiteral("DISPONIVEL"), AmountFormat);
    m_saldo.setLogChanges(false);
    m_totais.setLogChanges(false);

    // These five stored totals receive LinkSums[3] to LinkSums[7], in this order, from
    // sums.mid(3).
    for (const char *f :
         {"INSC_ANT", "INSC_PROCESSADOS", "INSC_NAO_PROCESSADO", "N_INSC_PROC", "N_INSC_NPROC"})
        m_totais.addField(QLatin1String(f), FieldType::Money, 4);
    m_totais.addCalculatedField(
        QStringLiteral("NINSCRITOS"), FieldType::Money, 4, [](const Record &r) {
            return sql::Value(money(r, "N_INSC_NPROC") + money(r, "N_INSC_PROC"));
        });
    m_totais.addCalculatedField(
        QStringLiteral("INSCRITOS"), FieldType::Money, 4,
        [](const Record &r) { return sql::Value(money(r, "INSC_NAO_PROCESSADO")); });
    for (int f = 0; f < m_totais.fieldCount(); ++f)
        m_totais.setDisplayFormat(m_totais.field(f).name, AmountFormat);
}

void LinkView::open(const QString &vingrupo, const QString &vincodigo)
{
    // The link is stored before the reopen calls, because both of them take m_vingrupo and
    // m_vincodigo as their two parameters.
    m_vingrupo = vingrupo;
    m_vincodigo = vincodigo;
    m_open = true;
    reopenTotals();
    reopenLists();
}

void LinkView::close()
{
    m_open = false;
    for (DataSet *ds : {&m_saldo, &m_totais, &m_insc, &m_ninsc}) {
        if (ds->state() != DataSet::State::Browse)
            ds->cancel();
        ds->clear();
    }
}

void LinkView::reopenTotals()
{
    const QList<sql::Value> link{m_vingrupo, m_vincodigo};
    QList<sql::Value> sums;
    sql::Value saldo;
    bool hasCash = false;
    {
        // One read-only transaction: the cash and one pass over the link's rows.
        sql::Transaction tx(m_conexaoAnt, sql::Transaction::Access::ReadOnly);
        // The cash query groups by link, so a link without movements yields no row and hasCash
        // stays false. Its result set is closed before the sums are read in the same transaction.
        sql::ResultSet cash = m_conexaoAnt.prepare(tx, QLatin1String(SaldoSql)).open(tx, link);
        if (cash.next()) {
            hasCash = true;
            saldo = cash.value(0);
        }
        cash.close();
        sql::ResultSet rs = m_conexaoAnt.prepare(tx, linkSumsSql()).open(tx, link);
        // Each value is copied out while the transaction is open. The transaction ends with this
        // block, before the datasets are refilled.
        if (rs.next())
            for (int i = 0; i < int(std::size(LinkSums)); ++i)
                sums << rs.value(i);
        rs.close();
        tx.commit();
    }
    // Pads the list to eight null values when the sums query returned no row, so sums[0..2] and
    // sums.mid(3) below stay in range.
    while (sums.size() < int(std::size(LinkSums)))
        sums << sql::Value();
    m_saldo.clear();
    // Without cash the availability stays empty, so disponivel() returns zero and any inscription
    // with a positive amount is refused.
    if (hasCash)
        m_saldo.appendRecord({m_vingrupo, m_vincodigo, saldo, sums[0], sums[1], sums[2]});
    m_saldo.first();
    m_totais.clear();
    m_totais.appendRecord(sums.mid(3));
    m_totais.first();
}

void LinkView::reopenLists()
{
    const QList<sql::Value> link{m_vingrupo, m_vincodigo};
    Provider provider(m_conexaoAnt);
    provider.fill(m_insc, listSql(true), link);
    provider.fill(m_ninsc, listSql(false), link);
}

Money LinkView::disponivel() const
{
    return m_saldo.isEmpty() ? Money() : m_saldo.value(QStringLiteral("DISPONIVEL")).toMoney();
}

Money LinkView::inscritos() const
{
    return m_totais.isEmpty() ? Money() : m_totais.value(QStringLiteral("INSCRITOS")).toMoney();
}

HandChange LinkView::inscribeCurrent()
{
    // Nothing is touched when no link is open or the list has no current row.
    if (!m_open || m_ninsc.isEmpty())
        return HandChange::Unchanged;
    const QString insc = m_ninsc.value(QStringLiteral("INSC")).toString().trimmed();
    if (insc != QLatin1String("N") && insc != QLatin1String("F"))
        return HandChange::Unchanged;
    // What the inscription adds to the demands on the cash: for a row whose processed part is
    // already inscribed ("F"), that part is already out of DISPONIVEL (PROC_EXER, and PROC_OBRI
    // once inscribed), so only the part not processed counts; otherwise the whole amount.
    const Money adds = insc == QLatin1String("F")
                           ? m_ninsc.value(QStringLiteral("NPROCESSADO")).toMoney()
                           : m_ninsc.value(QStringLiteral("APAGAR")).toMoney();
    // For example, with INSCRITOS 350 and DISPONIVEL 400, a row "N" with APAGAR 100 needs 450 and
    // is refused. A row "F" with NPROCESSADO 40 needs 390 and is inscribed.
    if (inscritos() + adds > disponivel()) {
        m_interaction.warning(messageTitle(), semSuficiencia());
        // A row left in edit is cancelled, and cancelUpdates drops every pending change, so the
        // list shows the stored values again.
        if (m_ninsc.state() != DataSet::State::Browse)
            m_ninsc.cancel();
        m_ninsc.cancelUpdates();
        return HandChange::Refused;
    }
    // The edit only changes the dataset; save writes it to FRESPA and reports the outcome.
    m_ninsc.edit();
    m_ninsc.setValue(QStringLiteral("INSC"), QStringLiteral("S"));
    m_ninsc.post();
    return save(m_ninsc);
}

HandChange LinkView::withdrawCurrent()
{
    if (!m_open || m_insc.isEmpty())
        return HandChange::Unchanged;
    if (m_insc.value(QStringLiteral("INSC")).toString().trimmed() != QLatin1String("S"))
        return HandChange::Unchanged;
    const Money processado = m_insc.value(QStringLiteral("PROCESSADO")).toMoney();
    const Money naoProcessado = m_insc.value(QStringLiteral("NPROCESSADO")).toMoney();
    QString status;
    // For example, PROCESSADO 60 with NPROCESSADO 40 gives "F", and 0 with 40 gives "N". A row
    // with no non-processed part, or with a negative processed part, keeps "S" and returns
    // Unchanged.
    if (processado > Money() && naoProcessado > Money())
        status = QStringLiteral("F");
    else if (processado == Money() && naoProcessado > Money())
        status = QStringLiteral("N");
    else
        return HandChange::Unchanged;
    m_insc.edit();
    m_insc.setValue(QStringLiteral("INSC"), status);
    m_insc.post();
    return save(m_insc);
}

// Writes the list's pending change by key (PKEMP, NEMPG) in one transaction on the restos
// connection. A refusal is rolled back, reported, and the list shows the stored values again.
HandChange LinkView::save(DataSet &list)
{
    Provider provider(m_conexaoAnt);
    provider.setTableName(QStringLiteral("FRESPA"));
    provider.setKeyFields(QStringLiteral("PKEMP;NEMPG"));
    provider.setUpdateMode(UpdateMode::KeyOnly);
    QString failure;
    const bool saved = Tdm::saveInTransaction(provider, list, &failure);
    // On success the lists are reread, so the row moves from one list to the other. The totals are
    // reread in both cases, since INSCRITOS feeds the next check in inscribeCurrent.
    if (!saved) {
        list.cancelUpdates();
        showDatabaseFailure(m_interaction, failure);
    } else {
        reopenLists();
    }
    reopenTotals();
    return saved ? HandChange::Saved : HandChange::Failed;
}

} // namespace tessela::restos

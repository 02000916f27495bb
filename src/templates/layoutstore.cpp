// SPDX-License-Identifier: GPL-3.0-or-later

#include "layoutstore.h"

#include "datamodule.h"
#include "errortranslation.h"
#include "interaction.h"
#include "provider.h"

namespace tessela::templates {

namespace {

// The primary key column, used by fromRecord, find, locate, append and as the provider's key field
// in save.
const QString Key = QStringLiteral("PK_RB_RELATORIOS");

// Warnings and errors keep their icon; any other message kind shows as information.
MessageIcon iconOf(UserMessage::Kind kind)
{
    switch (kind) {
    case UserMessage::Kind::Warning:
        return MessageIcon::Warning;
    case UserMessage::Kind::Error:
        return MessageIcon::Error;
    default:
        return MessageIcon::Information;
    }
}

} // namespace

LayoutStore::LayoutStore(Tdm &dm, Interaction &interaction)
    : m_dm(dm)
    , m_interaction(interaction)
{}

LayoutStore::~LayoutStore() = default;

QString LayoutStore::listSql()
{
    // The two placeholders bind the form key, then the component. The trailing space lets filter()
    // be appended directly.
    return QStringLiteral("SELECT * FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO =? AND "
                          "COMPONENTE =? ");
}

QString LayoutStore::defaultsSql()
{
    return listSql() + QStringLiteral("AND PADRAO = 'S' ");
}

QString LayoutStore::filter() const
{
    // The entity's database filter, joined with AND. It follows listSql or defaultsSql in every
    // read.
    return m_dm.cli().FiltraDB({}, QStringLiteral("AND"));
}

void LayoutStore::open(const QString &formKey, const QString &component)
{
    // Upper-cased here so that the query and the rows append writes match how keys are stored.
    m_form = formKey.toUpper();
    m_component = component.toUpper();
    // Fields are cleared so they are rebuilt from the query. This also drops any change not yet
    // saved.
    m_cds.clearFields();
    Provider(m_dm.Conexao()).fill(m_cds, listSql() + filter(), {m_form, m_component});
    // Indexing on NOME is what gives rows() its order by name.
    m_cds.setIndexFieldNames(QStringLiteral("NOME"));
}

StoredLayout LayoutStore::fromRecord(const Record &record)
{
    StoredLayout row;
    row.key = record.value(Key).toInt64();
    row.nome = record.value(QStringLiteral("NOME")).toString();
    row.modificado = record.value(QStringLiteral("MODIFICADO")).toDateTime();
    row.padrao = record.value(QStringLiteral("PADRAO")).toString().trimmed();
    // True whenever that column holds any value.
    row.maker = !record.value(QStringLiteral("CHAVE_VESTRANI")).isNull();
    row.layout = record.value(QStringLiteral("LAYOUT")).toBytes();
    return row;
}

QList<StoredLayout> LayoutStore::rows() const
{
    QList<StoredLayout> out;
    for (int i = 0; i < m_cds.recordCount(); ++i)
        out << fromRecord(m_cds.recordAt(i));
    return out;
}

std::optional<StoredLayout> LayoutStore::find(qint64 key) const
{
    // A negative index means no row has this key.
    const int at = m_cds.find(Key, {key});
    if (at < 0)
        return std::nullopt;
    return fromRecord(m_cds.recordAt(at));
}

QList<StoredLayout> LayoutStore::defaults(const QString &formKey, const QString &component)
{
    // A separate data set, so reading defaults leaves m_cds and its pending changes untouched.
    DataSet found(QStringLiteral("qrPadroes"));
    Provider(m_dm.Conexao())
        .fill(found, defaultsSql() + filter(), {formKey.toUpper(), component.toUpper()});
    found.setIndexFieldNames(QStringLiteral("NOME"));
    QList<StoredLayout> out;
    for (int i = 0; i < found.recordCount(); ++i)
        out << fromRecord(found.recordAt(i));
    return out;
}

bool LayoutStore::locate(qint64 key)
{
    return m_cds.locate(Key, {key});
}

qint64 LayoutStore::append(const QString &nome, const QByteArray &layout)
{
    // The key comes from the table's generator now, so the row can be changed again before the
    // list is read afresh.
    const qint64 key
        = m_dm.Conexao()
              .scalar(QStringLiteral("SELECT GEN_ID(GEN_RB_RELATORIOS, 1) FROM RDB$DATABASE"))
              .toInt64();
    // The new row stays pending in m_cds until save() writes it.
    m_cds.append();
    m_cds.setValue(Key, key);
    m_cds.setValue(QStringLiteral("DB"), m_dm.cli().GetDB());
    m_cds.setValue(QStringLiteral("PASTA"), 0);
    m_cds.setValue(QStringLiteral("CODIGO"), 0);
    m_cds.setValue(QStringLiteral("NOME"), nome);
    m_cds.setValue(QStringLiteral("TIPO"), 1);
    const QDateTime now = QDateTime::currentDateTime();
    // Milliseconds are dropped, e.g. 14:03:27.815 is stored as 14:03:27.
    m_cds.setValue(
        QStringLiteral("MODIFICADO"),
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    m_cds.setValue(QStringLiteral("LAYOUT"), sql::Binary{layout});
    m_cds.setValue(QStringLiteral("FORMULARIO"), m_form);
    m_cds.setValue(QStringLiteral("COMPONENTE"), m_component);
    // A new row is never a default; setPadrao must mark it.
    m_cds.setValue(QStringLiteral("PADRAO"), QStringLiteral("N"));
    m_cds.post();
    return key;
}

void LayoutStore::setNome(qint64 key, const QString &nome)
{
    // An unknown key is ignored silently; nothing becomes pending.
    if (!locate(key))
        return;
    m_cds.edit();
    m_cds.setValue(QStringLiteral("NOME"), nome);
    m_cds.post();
}

void LayoutStore::setLayout(qint64 key, const QByteArray &layout)
{
    if (!locate(key))
        return;
    m_cds.edit();
    m_cds.setValue(QStringLiteral("LAYOUT"), sql::Binary{layout});
    m_cds.post();
}

void LayoutStore::setPadrao(qint64 key, const QString &padrao)
{
    // When the stored value, trimmed of padding, already equals `padrao`, no edit is made, so no
    // change becomes pending.
    if (!locate(key) || m_cds.value(QStringLiteral("PADRAO")).toString().trimmed() == padrao)
        return;
    m_cds.edit();
    m_cds.setValue(QStringLiteral("PADRAO"), padrao);
    m_cds.post();
}

bool LayoutStore::remove(qint64 key)
{
    if (!locate(key))
        return false;
    m_cds.deleteRecord();
    return true;
}

bool LayoutStore::hasPendingChanges() const
{
    return m_cds.changeCount() > 0;
}

bool LayoutStore::save()
{
    // With nothing pending, it returns true without touching the connection.
    if (!hasPendingChanges())
        return true;
    Provider provider(m_dm.Conexao());
    provider.setTableName(QStringLiteral("RB_RELATORIOS"));
    provider.setKeyFields(Key);
    // Updates and deletes find their row by PK_RB_RELATORIOS alone.
    provider.setUpdateMode(UpdateMode::KeyOnly);
    QString failure;
    if (Tdm::saveInTransaction(provider, m_cds, &failure))
        return true;
    // After a failed save, every pending change is discarded, so m_cds again matches the stored
    // rows.
    m_cds.cancelUpdates();
    const DatabaseErrorRules rules([this] { return m_dm.readDatabaseBlock(); });
    // A single refusal can translate into several messages; each is shown in turn before false is
    // returned.
    for (const UserMessage &shown : rules.translate(failure)) {
        MessageRequest request;
        request.icon = iconOf(shown.kind);
        request.title = shown.title;
        request.text = shown.text;
        m_interaction.message(request);
    }
    return false;
}

} // namespace tessela::templates

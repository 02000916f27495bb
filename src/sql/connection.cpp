// SPDX-License-Identifier: GPL-3.0-or-later

#include "connection.h"

#include "fbapi.h"
#include "preparedstatement.h"
#include "transaction.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace Firebird;

namespace tessela::sql {

namespace {

// Stored as the connection's charset id only when the requested charset is WIN1252, in any case.
// Every other charset gives 0.
constexpr unsigned Win1252Id = 53;

// The engine reads FIREBIRD_LOCK once, when it first starts in this process.
void prepareLockFolder(const QString &wanted)
{
    // A FIREBIRD_LOCK already set, by the user or by an earlier attach in this process, is kept.
    // The variable must be in place before the embedded engine first starts.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    QString folder = wanted;
    if (folder.isEmpty()) {
        // The user's runtime folder, else a per-user folder under the temporary folder.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // The temporary-folder name carries the user id so users sharing a machine get separate
        // lock folders. A mkpath failure is not reported here.
        folder = runtime.isEmpty()
                     ? QDir::tempPath() + QStringLiteral("/tessela-firebird-%1").arg(getuid())
                     : runtime + QStringLiteral("/tessela-firebird");
    }
    QDir().mkpath(folder);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}

QByteArray local8(const QString &text)
{
    // Paths are passed to the engine in the local 8-bit file-name encoding.
    return QFile::encodeName(text);
}

// Database parameter block shared by attach and create.
IXpbBuilder *buildDpb(detail::Client &c, detail::Status &st, const ConnectionParams &p, bool create)
{
    // The caller owns the returned builder and must dispose it; attach does so right after reading
    // its buffer.
    IXpbBuilder *dpb = c.util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    st.check();
    dpb->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
    // An empty charset is sent as "NONE".
    const QByteArray charset = p.charset.isEmpty() ? QByteArray("NONE") : p.charset.toLatin1();
    dpb->insertString(&st, isc_dpb_lc_ctype, charset.constData());
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialect);
    if (!p.role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
    // Never fall back silently from the embedded engine to a server, or the other way round.
    dpb->insertString(&st, isc_dpb_config,
                      p.isEmbedded() ? "Providers=Engine12" : "Providers=Remote");
    // Creation also sets an 8192-byte page size and WIN1252 as the new database's default charset.
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
    }
    // Failures of the inserts above surface here as a thrown Error.
    st.check();
    return dpb;
}

} // namespace

bool ConnectionParams::isEmbedded() const
{
    // No colon means a local path. "C:\db.fdb", "C:/db.fdb" and "C:" are drive letters and count
    // as embedded. "srv:/db.fdb" (colon at 3) and "C:db.fdb" (third character not a separator) are
    // read as remote.
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return true;
    // "C:\..." and "C:/..." are drive letters, not hosts.
    return colon == 1 && database.at(0).isLetter()
           && (database.size() == 2 || database.at(2) == QLatin1Char('\\')
               || database.at(2) == QLatin1Char('/'));
}

// Impl is created up front, so d is never null even before the first attach.
Connection::Connection(ConnectionParams params)
    : m_params(std::move(params))
    , d(std::make_unique<Impl>())
{}

Connection::~Connection()
{
    close();
}

void Connection::open()
{
    if (!isOpen())
        attach(false);
}

// Any current attachment is closed first. On success the new database is left attached.
void Connection::createDatabase()
{
    close();
    attach(true);
}

void Connection::attach(bool create)
{
    // Clients are cached per library name, so repeated attaches reuse the loaded library.
    d->client = &detail::client(m_params.clientLibrary);
    if (m_params.isEmbedded())
        prepareLockFolder(m_params.lockFolder);
    detail::Status st(*d->client);
    IXpbBuilder *dpb = buildDpb(*d->client, st, m_params, create);
    const QByteArray path = local8(m_params.database);
    IProvider *provider = d->client->dispatcher;
    IAttachment *att
        = create ? provider->createDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                            dpb->getBuffer(&st))
                 : provider->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                            dpb->getBuffer(&st));
    // The builder is disposed before the status check, so a failed attach does not keep it. The
    // attachment is stored only after the check, so on failure the connection stays closed.
    dpb->dispose();
    st.check();
    d->attachment = att;
    d->charsetId = m_params.charset.compare(QLatin1String("WIN1252"), Qt::CaseInsensitive) == 0
                       ? Win1252Id
                       : 0;
}

void Connection::dropDatabase()
{
    if (!isOpen())
        open();
    // Cached statements belong to the attachment and are released before it is dropped.
    clearStatementCache();
    detail::Status st(*d->client);
    d->attachment->dropDatabase(&st);
    if (st.failed()) {
        // The error is taken before close, which uses its own status, and is rethrown after the
        // connection is closed. On success the dropped attachment is gone, so it is only
        // forgotten, not detached.
        Error e = st.error();
        close();
        throw e;
    }
    d->attachment = nullptr;
}

void Connection::close()
{
    if (!d->attachment)
        return;
    clearStatementCache();
    d->activeTransactions = 0;
    // Shares the mutex with cancelRunning, so a cancel cannot reach the attachment while it is
    // being detached and cleared.
    const std::lock_guard<std::mutex> lock(d->detaching);
    detail::Status st(*d->client);
    d->attachment->detach(&st);
    if (st.failed()) {
        // Detach refuses while transactions are open; the engine then drops them with the handle.
        st.clear();
        d->attachment->release();
    }
    d->attachment = nullptr;
}

void Connection::cancelRunning()
{
    const std::lock_guard<std::mutex> lock(d->detaching);
    // Does nothing on a closed connection. Otherwise it asks the engine to cancel the operation
    // running on the attachment.
    if (!d->attachment || !d->client)
        return;
    detail::Status st(*d->client);
    d->attachment->cancelOperation(&st, fb_cancel_raise);
}

bool Connection::isOpen() const
{
    return d->attachment != nullptr;
}

PreparedStatement &Connection::prepare(Transaction &tx, const QString &sqlText)
{
    // Keyed by the exact SQL text, so the same query spelled differently is prepared again. tx is
    // used only when preparing a new statement. The returned reference lasts while the entry stays
    // cached.
    const auto it = d->statements.find(sqlText);
    if (it != d->statements.end()) {
        // uses only grows, so lastUse orders entries by recency for eviction.
        it->lastUse = ++d->uses;
        return *it->statement;
    }
    auto statement = std::make_shared<PreparedStatement>(*this, tx, sqlText);
    PreparedStatement &ref = *statement;
    d->statements.insert(sqlText, {std::move(statement), ++d->uses});
    return ref;
}

void Connection::Impl::transactionEnded()
{
    if (activeTransactions > 0)
        --activeTransactions;
    // Pruning happens only when no transaction remains active and the cache is over the limit.
    // With the limit exceeded by 3 and 5 idle entries, the 3 with the smallest lastUse go. With
    // fewer idle entries than that, the cache stays over the limit.
    if (activeTransactions > 0 || statements.size() <= detail::StatementCacheLimit)
        return;
    // The least recently used go first; a statement whose cursor is still open stays.
    std::vector<std::pair<std::uint64_t, QString>> idle;
    for (auto it = statements.cbegin(); it != statements.cend(); ++it)
        if (!detail::hasOpenCursor(*it->statement))
            idle.emplace_back(it->lastUse, it.key());
    std::sort(idle.begin(), idle.end());
    for (const auto &entry : idle) {
        if (statements.size() <= detail::StatementCacheLimit)
            break;
        statements.remove(entry.second);
    }
}

void Connection::clearStatementCache()
{
    d->statements.clear();
}

std::int64_t Connection::execute(Transaction &tx, const QString &sqlText,
                                 const QList<Value> &params)
{
    return prepare(tx, sqlText).execute(tx, params);
}

std::int64_t Connection::execute(const QString &sqlText, const QList<Value> &params)
{
    // Runs in its own transaction, committed once the statement has run.
    Transaction tx(*this);
    const std::int64_t n = execute(tx, sqlText, params);
    tx.commit();
    return n;
}

Value Connection::scalar(Transaction &tx, const QString &sqlText, const QList<Value> &params)
{
    ResultSet rs = prepare(tx, sqlText).open(tx, params);
    // The first column of the first row, or a null Value when the query returns no rows.
    return rs.next() ? rs.value(0) : Value();
}

Value Connection::scalar(const QString &sqlText, const QList<Value> &params)
{
    // Read-only, since it only queries.
    Transaction tx(*this, Transaction::Access::ReadOnly);
    Value v = scalar(tx, sqlText, params);
    tx.commit();
    return v;
}

bool Connection::relationExists(const QString &relation)
{
    // The name is trimmed and uppercased to match how the catalog stores unquoted identifiers. Any
    // row means it exists.
    return !scalar(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                   {relation.trimmed().toUpper()})
                .isNull();
}

bool Connection::columnExists(const QString &relation, const QString &column)
{
    return !scalar(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                  "AND RDB$FIELD_NAME = ?"),
                   {relation.trimmed().toUpper(), column.trimmed().toUpper()})
                .isNull();
}

bool Connection::procedureExists(const QString &procedure)
{
    return !scalar(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"),
                   {procedure.trimmed().toUpper()})
                .isNull();
}

void Connection::loadClientLibrary(const QString &library)
{
    // Loads and caches the client library without attaching; throws Error when it cannot be
    // loaded.
    detail::client(library);
}

bool Connection::tryOpen(const ConnectionParams &params, QString *error)
{
    const std::optional<Error> failure = openError(params);
    if (failure && error)
        *error = failure->message();
    return !failure;
}

std::optional<Error> Connection::openError(const ConnectionParams &params)
{
    // A throwaway connection opened and closed at once. Only Error is caught; any other exception
    // reaches the caller.
    try {
        Connection trial(params);
        trial.open();
        trial.close();
        return std::nullopt;
    } catch (const Error &e) {
        return e;
    }
}

} // namespace tessela::sql

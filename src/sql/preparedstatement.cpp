// SPDX-License-Identifier: GPL-3.0-or-later

#include "preparedstatement.h"

#include "fbapi.h"
#include "messagecodec.h"
#include "transaction.h"

#include <algorithm>
#include <limits>

using namespace Firebird;

namespace tessela::sql {

namespace {

// Every execute() and open() goes through this before touching the server, so a committed or
// rolled-back Transaction, whose handle is null, is rejected with Error instead of reaching
// Firebird.
ITransaction *fbTx(Transaction &tx)
{
    auto *h = static_cast<ITransaction *>(tx.handle());
    if (!h)
        throw Error(QStringLiteral("A transação não está ativa."));
    return h;
}

} // namespace

// Holds the state kept between executions: the handles prepared from one SQL text, the output
// layout and declared input metadata read once by the constructor, and the input message and
// status object reused by each call.
struct PreparedStatement::Impl
{
    Connection *connection = nullptr;
    detail::Client *client = nullptr;
    // The primary prepared handle, and spares for cursors opened while another is still open.
    struct Handle
    {
        IStatement *statement = nullptr;
        // Set by open() after the cursor opens and cleared by ResultSet::Impl::close();
        // freeHandle() skips handles where this is true.
        bool cursorOpen = false;
        Handle() = default;
        Handle(const Handle &) = delete;
        Handle &operator=(const Handle &) = delete;
        // Handles are shared with ResultSet::Impl, so the IStatement is released only after both
        // the statement and any result set still reading from it have dropped their pointer.
        ~Handle()
        {
            if (statement)
                statement->release();
        }
    };
    // front() is the handle prepared by the constructor and is the only one execute() uses; open()
    // takes the first handle without an open cursor and appends a new one when all are busy, so
    // the vector grows to the most cursors ever open at once and never shrinks.
    std::vector<std::shared_ptr<Handle>> handles;
    detail::MessageLayout output;
    std::vector<Column> parameters;
    // Owned reference released in ~Impl; handed to every bind() so values are converted to the
    // parameter types the server declared.
    IMessageMetadata *declaredInput = nullptr;
    detail::InputMessage input;
    bool hasCursor = false;
    // What execute() reports: an INSERT … VALUES writes one row (asking the server would cost a
    // round trip per row over the network); UPDATE, DELETE and INSERT … SELECT ask; other kinds 0.
    enum class Count { None, One, Ask } count = Count::Ask;
    std::unique_ptr<detail::Status> status; // reused by every execution
    std::vector<unsigned char> outBuffer;   // output of EXECUTE PROCEDURE / RETURNING

    // The text is encoded in the connection's character set and prepared with its dialect;
    // PREPARE_PREFETCH_METADATA asks the server to send the statement's metadata with the prepare.
    // If st.check() throws, h goes out of scope and ~Handle releases any statement that was set.
    std::shared_ptr<Handle> prepareHandle(Transaction &tx, const QString &text)
    {
        detail::Status st(*client);
        const QByteArray bytes = detail::encodeText(text, connection->impl().charsetId);
        auto h = std::make_shared<Handle>();
        h->statement = connection->impl().attachment->prepare(
            &st, fbTx(tx), bytes.size(), bytes.constData(), unsigned(connection->params().dialect),
            IStatement::PREPARE_PREFETCH_METADATA);
        st.check();
        return h;
    }

    // text and tx are used only when every handle has a cursor open. Example: with cursors open on
    // handles 0 and 1, a third open() prepares handle 2 and appends it.
    Handle &freeHandle(Transaction &tx, const QString &text)
    {
        for (auto &h : handles)
            if (!h->cursorOpen)
                return *h;
        handles.push_back(prepareHandle(tx, text));
        return *handles.back();
    }

    ~Impl()
    {
        if (declaredInput)
            declaredInput->release();
    }
};

bool detail::hasOpenCursor(const PreparedStatement &statement)
{
    const auto &handles = statement.impl().handles;
    return std::any_of(handles.begin(), handles.end(), [](const auto &h) { return h->cursorOpen; });
}

// layout points into the statement's Impl, so the PreparedStatement must outlive any read of
// values from this result set; buffer receives each fetched row.
struct ResultSet::Impl
{
    detail::Client *client = nullptr;
    Connection *connection = nullptr;
    IResultSet *cursor = nullptr;
    // Kept so close() can mark the handle free again and so the handle outlives the statement's
    // own use of it.
    std::shared_ptr<PreparedStatement::Impl::Handle> handle;
    Transaction *transaction = nullptr;
    const detail::MessageLayout *layout = nullptr;
    std::vector<unsigned char> buffer;
    bool atEnd = false;
    std::unique_ptr<detail::Status> status;

    // Can be called repeatedly: a null cursor returns at once. A successful IResultSet::close()
    // also releases the interface, so release() is needed only when close fails; either way the
    // handle becomes free for the next open().
    void close()
    {
        if (!cursor)
            return;
        detail::Status st(*client);
        cursor->close(&st);
        if (st.failed())
            cursor->release();
        cursor = nullptr;
        if (handle)
            handle->cursorOpen = false;
        handle.reset();
    }
    ~Impl() { close(); }
};

// Order matters: the primary handle is prepared first, then its flags and type decide hasCursor
// and count, then the output layout and declared input metadata are taken from it.
PreparedStatement::PreparedStatement(Connection &connection, Transaction &tx,
                                     const QString &sqlText)
    : m_text(sqlText)
    , d(std::make_unique<Impl>())
{
    if (!connection.isOpen())
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta."));
    d->connection = &connection;
    d->client = connection.impl().client;
    d->status = std::make_unique<detail::Status>(*d->client);
    d->handles.push_back(d->prepareHandle(tx, sqlText));
    IStatement *s = d->handles.front()->statement;
    detail::Status st(*d->client);
    d->hasCursor = (s->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
    const unsigned type = s->getType(&st);
    st.check();
    // Examples: "INSERT INTO t VALUES (?)" gives One; "INSERT INTO t SELECT …" and UPDATE or
    // DELETE keep Ask; EXECUTE PROCEDURE or DDL gives None. The check is a case-insensitive
    // substring, so "SELECT" anywhere in the text, even inside a longer word, keeps Ask.
    if (type == isc_info_sql_stmt_insert
        && !sqlText.contains(QLatin1String("SELECT"), Qt::CaseInsensitive))
        d->count = Impl::Count::One;
    else if (type != isc_info_sql_stmt_insert && type != isc_info_sql_stmt_update
             && type != isc_info_sql_stmt_delete)
        d->count = Impl::Count::None;
    st.check();
    IMessageMetadata *out = s->getOutputMetadata(&st);
    st.check();
    d->output = detail::MessageLayout(*d->client, out);
    out->release();
    // Kept for the statement's lifetime and released in ~Impl.
    d->declaredInput = s->getInputMetadata(&st);
    st.check();
    d->parameters = detail::describe(*d->client, d->declaredInput);
}

PreparedStatement::~PreparedStatement() = default;

const std::vector<Column> &PreparedStatement::columns() const
{
    return d->output.columns;
}

const std::vector<Column> &PreparedStatement::parameters() const
{
    return d->parameters;
}

bool PreparedStatement::isSelect() const
{
    return d->hasCursor;
}

std::int64_t PreparedStatement::execute(Transaction &tx, const QList<Value> &params)
{
    // The row count comes from fetching, e.g. a SELECT returning 3 rows makes execute() return 3.
    if (d->hasCursor) {
        // A selectable procedure or SELECT run for its effect: fetch everything and close.
        ResultSet rs = open(tx, params);
        std::int64_t n = 0;
        while (rs.next())
            ++n;
        return n;
    }
    ITransaction *t = fbTx(tx);
    // One status object is reused by each call; clearing it drops the state of the previous
    // execution.
    detail::Status &st = *d->status;
    st.clear();
    d->input.bind(st, *d->client, *d->connection, t, d->declaredInput, params);
    IStatement *s = d->handles.front()->statement;
    const bool hasOutput = !d->output.columns.empty();
    // Resized only when the length differs, so repeated executions reuse the same allocation.
    if (hasOutput && d->outBuffer.size() != d->output.length)
        d->outBuffer.resize(d->output.length);
    auto &outBuffer = d->outBuffer;
    s->execute(&st, t, d->input.metadata(), d->input.data(),
               hasOutput ? d->output.metadata : nullptr, hasOutput ? outBuffer.data() : nullptr);
    st.check();
    // One and None are answered without another call to the server.
    if (d->count != Impl::Count::Ask)
        return d->count == Impl::Count::One ? 1 : 0;
    const ISC_UINT64 affected = s->getAffectedRecords(&st);
    // 0 stands for an unknown count, as the header promises, rather than failing an execute that
    // already succeeded.
    if (st.failed())
        return 0;
    return std::int64_t(affected);
}

ResultSet PreparedStatement::open(Transaction &tx, const QList<Value> &params)
{
    if (!d->hasCursor)
        throw Error(QStringLiteral("O comando não retorna linhas: ") + m_text.left(200));
    ITransaction *t = fbTx(tx);
    // freeHandle() returns a reference; the loop finds the shared_ptr that owns it so the
    // ResultSet can keep the handle alive.
    auto &handle = d->freeHandle(tx, m_text);
    std::shared_ptr<Impl::Handle> handlePtr;
    for (auto &h : d->handles)
        if (h.get() == &handle)
            handlePtr = h;
    detail::Status &st = *d->status;
    st.clear();
    d->input.bind(st, *d->client, *d->connection, t, d->declaredInput, params);
    // The flags argument 0 asks for a plain forward-only cursor.
    IResultSet *cursor = handle.statement->openCursor(&st, t, d->input.metadata(), d->input.data(),
                                                      d->output.metadata, 0);
    st.check();
    auto r = std::make_unique<ResultSet::Impl>();
    r->client = d->client;
    r->status = std::make_unique<detail::Status>(*d->client);
    r->connection = d->connection;
    r->cursor = cursor;
    r->handle = handlePtr;
    // Set only after openCursor succeeded, so a failed open leaves the handle free for reuse.
    r->handle->cursorOpen = true;
    r->transaction = &tx;
    r->layout = &d->output;
    r->buffer.resize(d->output.length);
    return ResultSet(std::move(r));
}

// ResultSet

ResultSet::ResultSet(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{}
ResultSet::ResultSet(ResultSet &&) noexcept = default;
ResultSet &ResultSet::operator=(ResultSet &&) noexcept = default;
ResultSet::~ResultSet() = default;

bool ResultSet::next()
{
    if (!d || !d->cursor || d->atEnd)
        return false;
    detail::Status &st = *d->status;
    st.clear();
    const int rc = d->cursor->fetchNext(&st, d->buffer.data());
    st.check();
    // Any code other than RESULT_OK (a passing check leaves the end of data) marks the end: atEnd
    // makes later calls return false without touching the cursor, and close() frees the handle
    // before the ResultSet itself is destroyed.
    if (rc != IStatus::RESULT_OK) {
        d->atEnd = true;
        d->close();
        return false;
    }
    return true;
}

int ResultSet::columnCount() const
{
    return int(d->layout->columns.size());
}

const std::vector<Column> &ResultSet::columns() const
{
    return d->layout->columns;
}

// Aliases are searched first, so in "SELECT NAME AS X" the column is found as "X"; only when no
// alias matches are field names tried.
int ResultSet::indexOf(const QString &name) const
{
    const auto &cols = d->layout->columns;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].alias.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Value ResultSet::value(int column) const
{
    return d->layout->read(*d->client, *d->connection, d->transaction, d->buffer.data(), column);
}

Value ResultSet::value(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo não encontrado no resultado: ") + name);
    return value(i);
}

bool ResultSet::isNull(int column) const
{
    return d->layout->isNull(d->buffer.data(), column);
}

std::int64_t ResultSet::int64At(int column) const
{
    return d->layout->readInt64(d->buffer.data(), column);
}

double ResultSet::doubleAt(int column) const
{
    return d->layout->readDouble(d->buffer.data(), column);
}

// Money holds four decimal places, as Factor[0] = 10000 shows. Example: NUMERIC(15,2) raw 12345,
// scale 2, factor 100 gives Money raw 1234500, i.e. 123.45. The limit test keeps raw * factor
// within int64; larger values and scales above 4 go through fromScaled.
Money ResultSet::moneyAt(int column) const
{
    if (isNull(column))
        return {};
    std::int64_t raw = 0;
    int scale = 0;
    // Types that are not exact numbers, such as DOUBLE or text, fall back to building a Value.
    if (!d->layout->readScaled(d->buffer.data(), column, raw, scale))
        return value(column).toMoney();
    if (scale >= 0 && scale <= 4) {
        static constexpr std::int64_t Factor[] = {10000, 1000, 100, 10, 1};
        const std::int64_t factor = Factor[scale];
        const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / factor;
        if (raw <= limit && raw >= -limit)
            return Money::fromRaw(raw * factor);
    }
    return Money::fromScaled(raw, scale);
}

bool ResultSet::julianDayAt(int column, qint64 &day) const
{
    return d->layout->readJulianDay(d->buffer.data(), column, day);
}

bool ResultSet::win1252At(int column, QByteArrayView &bytes) const
{
    return d->layout->readTextBytes(d->buffer.data(), column, bytes);
}

void ResultSet::close()
{
    if (d)
        d->close();
}

} // namespace tessela::sql

// SPDX-License-Identifier: GPL-3.0-or-later

#include "messagecodec.h"

#include "transaction.h"

#include "win1252.h"

#include <cstring>

using namespace Firebird;

namespace tessela::sql::detail {

namespace {

// Character set id that marks a CHAR or VARCHAR field as raw bytes. kindOf, read and readTextBytes
// treat such fields as Binary, and bind sends Binary values with it.
constexpr unsigned OctetsId = 1;
// Adding it to an ISC_DATE gives a Julian day number, and subtracting it goes back. For example,
// toQDate(1) asks QDate for Julian day 2400002, the day after ISC_DATE 0.
constexpr qint64 JulianOffset = 2400001; // ISC_DATE 0 is 17 November 1858

// Uses memcpy so reading a field at any metadata offset relies neither on the buffer's alignment
// nor on a type-punning cast. store below does the same for writing.
template <typename T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Integer power of ten, used as the divisor for a negative scale. For example, scale -2 calls
// pow10(2) and divides by 100. Any n of 0 or less gives 1.
std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Maps a field's SQL type, with the nullable bit already cleared by the caller, to a Value kind.
// Integer types with a negative scale become Numeric. Text in the OCTETS set and BLOBs of any
// subtype but 1 become Binary. Any type not listed reports Null.
Value::Kind kindOf(unsigned type, int scale, int subType, unsigned charset)
{
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? Value::Kind::Numeric : Value::Kind::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value::Kind::Double;
    case SQL_TEXT:
    case SQL_VARYING:
        return charset == OctetsId ? Value::Kind::Binary : Value::Kind::Text;
    case SQL_TYPE_DATE:
        return Value::Kind::Date;
    case SQL_TYPE_TIME:
        return Value::Kind::Time;
    case SQL_TIMESTAMP:
        return Value::Kind::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? Value::Kind::Text : Value::Kind::Binary;
    case SQL_BOOLEAN:
        return Value::Kind::Boolean;
    default:
        return Value::Kind::Null;
    }
}

QDate toQDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + JulianOffset);
}

// ISC_TIME counts ten-thousandths of a second, so dividing by 10 gives milliseconds and drops the
// last digit. For example, 36000000 becomes 3600000 ms, which is 01:00.
QTime toQTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

ISC_DATE fromQDate(QDate d)
{
    return ISC_DATE(d.toJulianDay() - JulianOffset);
}

ISC_TIME fromQTime(QTime t)
{
    // Milliseconds times 10 is the ISC_TIME unit, so a QTime survives a round trip through
    // fromQTime and toQTime exactly at millisecond precision.
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// Reads a whole BLOB into memory by its id, in segments of up to 32 KiB. The id can only be opened
// inside a live transaction, so with no transaction or a closed handle it throws before calling
// the engine.
QByteArray readBlob(Client &client, Connection &connection, Transaction *tx, ISC_QUAD id)
{
    if (!tx || !tx->handle())
        throw Error(QStringLiteral("A transação foi encerrada antes da leitura do campo BLOB."));
    Status st(client);
    IBlob *blob = connection.impl().attachment->openBlob(
        &st, static_cast<ITransaction *>(tx->handle()), &id, 0, nullptr);
    st.check();
    QByteArray out;
    char segment[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(&st, sizeof segment, segment, &got);
        // RESULT_SEGMENT means the buffer took only part of a segment. Both that and RESULT_OK
        // append what arrived and keep reading. Any other result ends the loop, and st then tells
        // whether it was a failure.
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
            out.append(segment, got);
            continue;
        }
        break;
    }
    if (st.failed()) {
        // The error is copied out of st before the blob is released, since on this path the blob
        // is released without being closed.
        Error e = st.error();
        blob->release();
        throw e;
    }
    blob->close(&st);
    st.check();
    return out;
}

// Creates a BLOB in tx and writes the bytes in 32 KiB segments, returning the id to store in the
// parameter's field. For example, 70000 bytes go out as 32768, 32768 and 4464. Empty bytes create
// a BLOB with no segment written.
ISC_QUAD writeBlob(Client &client, Connection &connection, ITransaction *tx,
                   const QByteArray &bytes)
{
    Status st(client);
    ISC_QUAD id{};
    IBlob *blob = connection.impl().attachment->createBlob(&st, tx, &id, 0, nullptr);
    st.check();
    constexpr qsizetype Segment = 32768;
    for (qsizetype pos = 0; pos < bytes.size(); pos += Segment) {
        const qsizetype n = std::min(Segment, bytes.size() - pos);
        blob->putSegment(&st, unsigned(n), bytes.constData() + pos);
        if (st.failed()) {
            Error e = st.error();
            blob->release();
            throw e;
        }
    }
    blob->close(&st);
    st.check();
    return id;
}

// Where each field of a message lies and what it holds.
std::vector<MessageLayout::Slot> readSlots(Status &st, IMessageMetadata *meta)
{
    const unsigned n = meta->getCount(&st);
    st.check();
    std::vector<MessageLayout::Slot> slots(n);
    for (unsigned i = 0; i < n; ++i) {
        MessageLayout::Slot &s = slots[i];
        // Bit 0 of a message type is the nullable flag. Clearing it lets every switch compare
        // against the plain SQL_ type.
        s.type = meta->getType(&st, i) & ~1u;
        s.offset = meta->getOffset(&st, i);
        s.nullOffset = meta->getNullOffset(&st, i);
        s.length = meta->getLength(&st, i);
        s.scale = meta->getScale(&st, i);
        s.subType = meta->getSubType(&st, i);
        s.charset = meta->getCharSet(&st, i);
    }
    st.check();
    return slots;
}

} // namespace

QByteArray encodeText(const QString &text, unsigned /*charsetId*/)
{
    // Both the WIN1252 and the NONE connection carry Windows-1252 bytes.
    try {
        // Converts to Windows-1252 whatever charsetId is. A character Windows-1252 cannot hold
        // becomes an Error quoting its 1-based position and the first 80 characters of the text.
        return toWin1252(text);
    } catch (const Win1252Error &e) {
        throw Error(QStringLiteral("O texto contém um caractere que o banco de dados não aceita "
                                   "(posição %1): %2")
                        .arg(e.position() + 1)
                        .arg(text.left(80)));
    }
}

QString decodeText(const char *bytes, qsizetype size, unsigned /*charsetId*/)
{
    // Always decodes as Windows-1252; charsetId is accepted but not consulted.
    return fromWin1252(QByteArrayView(bytes, size));
}

// Builds the public column list from metadata, one entry per field in message order. The scale is
// stored negated, so an engine scale of -2 reports 2 decimal places. The alias falls back to the
// field name when the engine gives none.
std::vector<Column> describe(Client &client, IMessageMetadata *meta)
{
    Status st(client);
    std::vector<Column> cols;
    const unsigned n = meta->getCount(&st);
    st.check();
    cols.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        Column c;
        c.name = QString::fromLatin1(meta->getField(&st, i)).trimmed();
        c.alias = QString::fromLatin1(meta->getAlias(&st, i)).trimmed();
        c.relation = QString::fromLatin1(meta->getRelation(&st, i)).trimmed();
        c.sqlType = int(meta->getType(&st, i) & ~1u);
        c.subType = meta->getSubType(&st, i);
        const int scale = meta->getScale(&st, i);
        const unsigned charset = meta->getCharSet(&st, i);
        c.scale = -scale;
        c.length = int(meta->getLength(&st, i));
        c.nullable = meta->isNullable(&st, i);
        st.check();
        c.kind = kindOf(unsigned(c.sqlType), scale, c.subType, charset);
        // For example, a UTF8 VARCHAR with byte length 40 reports 10, so length counts characters
        // for that set.
        if (charset == 4 && (c.sqlType == SQL_TEXT || c.sqlType == SQL_VARYING))
            c.length /= 4; // UTF8 holds up to four bytes a character
        if (c.alias.isEmpty())
            c.alias = c.name;
        cols.push_back(std::move(c));
    }
    return cols;
}

// Takes its own reference on meta, released by the destructor or by move-assignment. length is the
// byte size of one message buffer. columns and slots come from the same metadata, so column i and
// slot i describe the same field.
MessageLayout::MessageLayout(Client &client, IMessageMetadata *meta)
    : metadata(meta)
{
    meta->addRef();
    Status st(client);
    length = meta->getMessageLength(&st);
    st.check();
    columns = describe(client, meta);
    slots = readSlots(st, meta);
}

// The source is left with null metadata, so only one object ever releases the reference.
MessageLayout::MessageLayout(MessageLayout &&o) noexcept
    : metadata(std::exchange(o.metadata, nullptr))
    , length(o.length)
    , columns(std::move(o.columns))
    , slots(std::move(o.slots))
{}

MessageLayout &MessageLayout::operator=(MessageLayout &&o) noexcept
{
    if (this != &o) {
        if (metadata)
            metadata->release();
        metadata = std::exchange(o.metadata, nullptr);
        length = o.length;
        columns = std::move(o.columns);
        slots = std::move(o.slots);
    }
    return *this;
}

MessageLayout::~MessageLayout()
{
    if (metadata)
        metadata->release();
}

bool MessageLayout::isNull(const unsigned char *buffer, int column) const
{
    // The engine's null indicator is a 16-bit word at nullOffset; any non-zero value means NULL.
    return load<ISC_SHORT>(buffer + slots[size_t(column)].nullOffset) != 0;
}

// Reads a numeric column as an integer, truncating toward zero. A scaled value is divided by a
// power of ten and a floating value is cast, so raw 1234 with scale -2 gives 12. NULL and
// non-numeric types give 0.
std::int64_t MessageLayout::readInt64(const unsigned char *buffer, int column) const
{
    const Slot &s = slots[size_t(column)];
    if (isNull(buffer, column))
        return 0;
    const unsigned char *p = buffer + s.offset;
    std::int64_t raw = 0;
    switch (s.type) {
    case SQL_SHORT:
        raw = load<ISC_SHORT>(p);
        break;
    case SQL_LONG:
        raw = load<ISC_LONG>(p);
        break;
    case SQL_INT64:
        raw = load<ISC_INT64>(p);
        break;
    case SQL_DOUBLE:
        return std::int64_t(load<double>(p));
    case SQL_FLOAT:
        return std::int64_t(load<float>(p));
    default:
        return 0;
    }
    if (s.scale < 0)
        raw /= pow10(-s.scale);
    return raw;
}

// A scaled integer is divided by ten to the number of places. For example, raw 1234 with scale -2
// gives 12.34. With scale 0, pow10(0) is 1 and the value is unchanged. NULL and other types give
// 0.
double MessageLayout::readDouble(const unsigned char *buffer, int column) const
{
    const Slot &s = slots[size_t(column)];
    if (isNull(buffer, column))
        return 0.0;
    const unsigned char *p = buffer + s.offset;
    switch (s.type) {
    case SQL_DOUBLE:
        return load<double>(p);
    case SQL_FLOAT:
        return load<float>(p);
    case SQL_SHORT:
        return double(load<ISC_SHORT>(p)) / double(pow10(-s.scale));
    case SQL_LONG:
        return double(load<ISC_LONG>(p)) / double(pow10(-s.scale));
    case SQL_INT64:
        return double(load<ISC_INT64>(p)) / double(pow10(-s.scale));
    default:
        return 0.0;
    }
}

// Hands back the exact raw integer and its number of decimal places without any division, and
// returns false for non-integer types. The null indicator is not consulted here.
bool MessageLayout::readScaled(const unsigned char *buffer, int column, std::int64_t &raw,
                               int &scale) const
{
    const Slot &s = slots[size_t(column)];
    const unsigned char *p = buffer + s.offset;
    switch (s.type) {
    case SQL_SHORT:
        raw = load<ISC_SHORT>(p);
        break;
    case SQL_LONG:
        raw = load<ISC_LONG>(p);
        break;
    case SQL_INT64:
        raw = load<ISC_INT64>(p);
        break;
    default:
        return false;
    }
    scale = -s.scale;
    return true;
}

// Gives a DATE column as a Julian day number without building a QDate. Returns false for any other
// type.
bool MessageLayout::readJulianDay(const unsigned char *buffer, int column, qint64 &day) const
{
    const Slot &s = slots[size_t(column)];
    if (s.type != SQL_TYPE_DATE)
        return false;
    day = qint64(load<ISC_DATE>(buffer + s.offset)) + JulianOffset;
    return true;
}

// Points bytes into the buffer itself, so they are valid only while the buffer holds this row.
// CHAR gives the full declared length, padding included. VARCHAR gives the count in its 2-byte
// prefix. OCTETS and other types give false.
bool MessageLayout::readTextBytes(const unsigned char *buffer, int column,
                                  QByteArrayView &bytes) const
{
    const Slot &s = slots[size_t(column)];
    if (s.charset == OctetsId)
        return false;
    const unsigned char *p = buffer + s.offset;
    if (s.type == SQL_TEXT) {
        bytes = QByteArrayView(reinterpret_cast<const char *>(p), s.length);
        return true;
    }
    if (s.type == SQL_VARYING) {
        bytes = QByteArrayView(reinterpret_cast<const char *>(p + sizeof(ISC_USHORT)),
                               load<ISC_USHORT>(p));
        return true;
    }
    return false;
}

// Converts one column into a Value, chosen by the slot's SQL type. A BLOB column is fetched
// through tx at this point, which is why the connection and transaction are passed in. BLOB
// subtype 1 decodes as text; other subtypes come back as Binary.
Value MessageLayout::read(Client &client, Connection &connection, Transaction *tx,
                          const unsigned char *buffer, int column) const
{
    if (isNull(buffer, column))
        return {};
    const Slot &s = slots[size_t(column)];
    const unsigned char *p = buffer + s.offset;
    // For example, raw 1234 with scale -2 becomes Numeric{1234, 2}, while scale 0 stays a plain
    // integer.
    auto integer = [&](std::int64_t raw) -> Value {
        if (s.scale < 0)
            return Numeric{raw, -s.scale};
        return raw;
    };
    switch (s.type) {
    case SQL_SHORT:
        return integer(load<ISC_SHORT>(p));
    case SQL_LONG:
        return integer(load<ISC_LONG>(p));
    case SQL_INT64:
        return integer(load<ISC_INT64>(p));
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(p);
    case SQL_BOOLEAN:
        return *p != 0;
    case SQL_TYPE_DATE:
        return toQDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return toQTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        // An ISC_TIMESTAMP holds an ISC_DATE and an ISC_TIME, converted separately and joined into
        // a QDateTime.
        return QDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time));
    }
    case SQL_TEXT:
        if (s.charset == OctetsId)
            return Binary{QByteArray(reinterpret_cast<const char *>(p), s.length)};
        return decodeText(reinterpret_cast<const char *>(p), s.length, s.charset);
    case SQL_VARYING: {
        const auto n = load<ISC_USHORT>(p);
        const char *text = reinterpret_cast<const char *>(p + sizeof(ISC_USHORT));
        if (s.charset == OctetsId)
            return Binary{QByteArray(text, n)};
        return decodeText(text, n, s.charset);
    }
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(client, connection, tx, load<ISC_QUAD>(p));
        if (s.subType == 1)
            return decodeText(bytes.constData(), bytes.size(), s.charset);
        return Binary{bytes};
    }
    default:
        return {};
    }
}

InputMessage::~InputMessage()
{
    if (m_meta)
        m_meta->release();
}

// Builds metadata for the message actually sent. It starts from the declared metadata's builder
// and overrides each parameter from m_signature, whose five entries per parameter are type,
// length, places, subtype and charset. It then sizes a zeroed buffer and re-reads slot offsets
// from the new metadata.
void InputMessage::rebuild(Client &client, IMessageMetadata *declared, const QList<Value> &values)
{
    Status st(client);
    IMetadataBuilder *builder = declared->getBuilder(&st);
    st.check();
    for (unsigned i = 0; i < unsigned(values.size()); ++i) {
        const unsigned *sig = &m_signature[size_t(i) * 5];
        // Setting bit 0 makes every parameter nullable, so a NULL indicator can be sent for any of
        // them.
        builder->setType(&st, i, sig[0] | 1u);
        builder->setSubType(&st, i, int(sig[3]));
        builder->setLength(&st, i, sig[1]);
        builder->setScale(&st, i, -int(sig[2]));
        builder->setCharSet(&st, i, sig[4]);
        st.check();
    }
    IMessageMetadata *meta = builder->getMetadata(&st);
    builder->release();
    st.check();
    // The old metadata is released only after the new one is built, so a failure above leaves the
    // previous message intact.
    if (m_meta)
        m_meta->release();
    m_meta = meta;
    m_buffer.assign(meta->getMessageLength(&st), 0);
    m_slots = readSlots(st, meta);
}

// Fills the input buffer in these steps. It reads the declared parameters once per object, then
// computes a signature for each value. Metadata is rebuilt only when the signature differs from
// the last call's or none exists yet. Finally it writes each null flag and value, so repeat calls
// with similar values reuse the message layout.
void InputMessage::bind(Status &st, Client &client, Connection &connection, ITransaction *tx,
                        IMessageMetadata *declared, const QList<Value> &values)
{
    if (!m_declaredRead) {
        m_declared = readSlots(st, declared);
        m_declaredRead = true;
    }
    const unsigned count = unsigned(m_declared.size());
    if (count != unsigned(values.size()))
        throw Error(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2.")
                        .arg(count)
                        .arg(values.size()));
    if (count == 0) {
        // With no parameters the declared metadata itself serves as the message, with an extra
        // reference that the destructor releases.
        if (!m_meta) {
            m_meta = declared;
            m_meta->addRef();
        }
        return;
    }
    const unsigned charsetId = connection.impl().charsetId;
    // Work out the message type of each value; the server converts it to the declared type.
    std::vector<unsigned> &sig = m_scratch;
    sig.assign(size_t(count) * 5, 0);
    m_encoded.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        const Value &v = values[int(i)];
        unsigned *s = &sig[size_t(i) * 5];
        const auto &d = m_declared[i];
        if (!m_encoded[i].isEmpty())
            m_encoded[i].clear();
        if (v.isNull()) {
            // A NULL keeps the declared type, length, scale and charset. A parameter declared as
            // SQL_NULL is sent as a 1-byte VARCHAR instead.
            s[0] = d.type == SQL_NULL ? SQL_VARYING : d.type;
            s[1] = d.type == SQL_NULL ? 1 : d.length;
            s[2] = unsigned(-d.scale);
            s[3] = unsigned(d.subType);
            s[4] = d.charset;
            continue;
        }
        if (d.type == SQL_BLOB) {
            // A declared BLOB always travels as a BLOB id, whatever the value's kind. writeBlob
            // creates the BLOB when the buffer is filled.
            s[0] = SQL_BLOB;
            s[1] = sizeof(ISC_QUAD);
            s[3] = unsigned(d.subType);
            s[4] = d.charset;
            continue;
        }
        switch (v.kind()) {
        case Value::Kind::Integer:
            s[0] = SQL_INT64;
            s[1] = 8;
            break;
        case Value::Kind::Numeric:
            s[0] = SQL_INT64;
            s[1] = 8;
            s[2] = unsigned(v.toNumeric().scale);
            break;
        case Value::Kind::Double:
            s[0] = SQL_DOUBLE;
            s[1] = 8;
            break;
        case Value::Kind::Boolean:
            s[0] = SQL_BOOLEAN;
            s[1] = 1;
            break;
        case Value::Kind::Date:
            s[0] = SQL_TYPE_DATE;
            s[1] = 4;
            break;
        case Value::Kind::Time:
            s[0] = SQL_TYPE_TIME;
            s[1] = 4;
            break;
        case Value::Kind::Timestamp:
            s[0] = SQL_TIMESTAMP;
            s[1] = 8;
            break;
        case Value::Kind::Text:
        case Value::Kind::Binary: {
            const bool binary = v.kind() == Value::Kind::Binary;
            m_encoded[i] = binary ? v.toBytes() : encodeText(v.toString(), charsetId);
            // The VARCHAR length is rounded up to a power of two starting at 16. For example,
            // texts of 17 and 30 bytes both get 32 and share a signature. A longer declared text
            // length replaces it, and 32765 caps it, with longer values rejected below.
            unsigned len = 16;
            while (len < unsigned(m_encoded[i].size()))
                len *= 2;
            if ((d.type == SQL_TEXT || d.type == SQL_VARYING) && d.length > len)
                len = d.length;
            s[0] = SQL_VARYING;
            s[1] = std::min(len, 32765u);
            s[4] = binary ? OctetsId : charsetId;
            if (unsigned(m_encoded[i].size()) > s[1])
                throw Error(QStringLiteral("Texto longo demais para o parâmetro %1.").arg(i + 1));
            break;
        }
        case Value::Kind::Null:
            break;
        }
    }
    // Comparing whole signatures means a change in any parameter's kind, length class or scale
    // rebuilds the metadata.
    if (sig != m_signature || !m_meta) {
        m_signature = sig;
        rebuild(client, declared, values);
    }
    // Zeroing first keeps bytes from the previous call's values out of this message.
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    for (unsigned i = 0; i < count; ++i) {
        const Value &v = values[int(i)];
        const auto &s = m_slots[i];
        unsigned char *p = m_buffer.data() + s.offset;
        // -1 marks NULL and 0 a present value. A NULL leaves its zeroed data bytes untouched.
        store<ISC_SHORT>(m_buffer.data() + s.nullOffset, v.isNull() ? -1 : 0);
        if (v.isNull())
            continue;
        switch (s.type) {
        case SQL_INT64:
            // A Numeric sends its raw integer, and its places were put in the signature. For
            // example, Numeric{1234, 2} sends 1234 with scale -2, which the server reads as 12.34.
            store<ISC_INT64>(p, v.kind() == Value::Kind::Numeric ? v.toNumeric().raw : v.toInt64());
            break;
        case SQL_DOUBLE:
            store<double>(p, v.toDouble());
            break;
        case SQL_BOOLEAN:
            *p = v.toBool() ? 1 : 0;
            break;
        case SQL_TYPE_DATE:
            store<ISC_DATE>(p, fromQDate(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            store<ISC_TIME>(p, fromQTime(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP ts{fromQDate(dt.date()), fromQTime(dt.time())};
            store(p, ts);
            break;
        }
        case SQL_VARYING: {
            const QByteArray &b = m_encoded[i];
            // Writes the 2-byte length, then the bytes. The signature step already ensured the
            // size fits the slot's length.
            store<ISC_USHORT>(p, ISC_USHORT(b.size()));
            std::memcpy(p + sizeof(ISC_USHORT), b.constData(), size_t(b.size()));
            break;
        }
        case SQL_BLOB: {
            // Creates a new BLOB in tx on each bind. Binary goes as is and anything else as
            // Windows-1252 text, and the resulting id fills the slot.
            QByteArray bytes;
            if (v.kind() == Value::Kind::Binary)
                bytes = v.toBytes();
            else
                bytes = encodeText(v.toString(), charsetId);
            store(p, writeBlob(client, connection, tx, bytes));
            (void)st;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace tessela::sql::detail

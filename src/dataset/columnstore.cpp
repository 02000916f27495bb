// SPDX-License-Identifier: GPL-3.0-or-later

#include "columnstore.h"

#include "win1252.h"

#include <algorithm>
#include <cstring>

namespace tessela {

namespace {

constexpr std::int64_t MsPerDay = 86400000;

std::int64_t encodeTimestamp(const QDateTime &dt)
{
    // A timestamp becomes one int64 of milliseconds counted from the Julian day epoch, so integer
    // order is time order. Julian day 2460311 at 00:00:01 gives 2460311 * 86400000 + 1000.
    return dt.date().toJulianDay() * MsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime decodeTimestamp(std::int64_t v)
{
    std::int64_t day = v / MsPerDay;
    std::int64_t ms = v % MsPerDay;
    // Division truncates toward zero, so a negative v leaves ms negative. Borrowing a day keeps ms
    // in [0, MsPerDay): v = -1 gives day -1 and ms 86399999.
    if (ms < 0) {
        ms += MsPerDay;
        --day;
    }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

template <typename T>
int threeWay(T a, T b)
{
    // Uses only operator<, so it also works for QByteArray.
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <typename T>
void compactVector(std::vector<T> &v, const std::vector<bool> &keep)
{
    // Only the vector matching the column's type holds data, so the others are empty and skipped.
    // A non-empty v needs keep to cover each of its elements.
    if (v.empty())
        return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (keep[i])
            v[out++] = std::move(v[i]);
    v.resize(out);
}

} // namespace

ColumnStore::ColumnStore(FieldType type)
    : m_type(type)
{}

void ColumnStore::reserve(std::uint32_t rows)
{
    // The null bitmap uses one 64-bit word per 64 rows, rounded up: 100 rows need 2 words. Only
    // the typed vector this column uses is reserved.
    m_nulls.reserve((rows + 63) / 64);
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::Money:
    case FieldType::Timestamp:
        m_i64.reserve(rows);
        break;
    case FieldType::Double:
        m_f64.reserve(rows);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Boolean:
        m_i32.reserve(rows);
        break;
    case FieldType::Text:
        m_text.reserve(rows);
        break;
    case FieldType::Binary:
        m_blobs.reserve(rows);
        break;
    }
}

void ColumnStore::growNulls()
{
    // Runs before each append while m_rows is still the new row's index. It adds a zeroed word
    // when that row opens a new block of 64, for example at row 64.
    if ((m_rows >> 6) >= m_nulls.size())
        m_nulls.push_back(0);
}

void ColumnStore::setNull(std::uint32_t row, bool null)
{
    // Row r is bit r % 64 of word r / 64. That word must already exist, which growNulls ensures
    // for a new row.
    const std::uint64_t bit = std::uint64_t(1) << (row & 63);
    if (null)
        m_nulls[row >> 6] |= bit;
    else
        m_nulls[row >> 6] &= ~bit;
}

ColumnStore::TextRef ColumnStore::storeText(QStringView text)
{
    // Text is appended as UTF-8 to the shared arena and addressed by byte offset and byte length.
    TextRef ref{std::uint32_t(m_arena.size()), 0};
    const qsizetype n = text.size();
    const char16_t *p = text.utf16();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    // When every UTF-16 unit is below 0x80, each unit is already its UTF-8 byte and is copied
    // directly without calling toUtf8.
    if (i == n) {
        const std::size_t at = m_arena.size();
        m_arena.resize(at + std::size_t(n));
        char *out = m_arena.data() + at;
        for (qsizetype k = 0; k < n; ++k)
            out[k] = char(p[k]);
    } else {
        const QByteArray utf8 = text.toUtf8();
        m_arena.insert(m_arena.end(), utf8.begin(), utf8.end());
    }
    // The length is in bytes, so "é" stores length 2.
    ref.length = std::uint32_t(m_arena.size() - ref.offset);
    return ref;
}

void ColumnStore::appendNull()
{
    growNulls();
    setNull(m_rows, true);
    // Every type pushes a placeholder so that the typed vector's index always equals the row
    // number. Only the bit marks the row as null.
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::Money:
    case FieldType::Timestamp:
        m_i64.push_back(0);
        break;
    case FieldType::Double:
        m_f64.push_back(0);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Boolean:
        m_i32.push_back(0);
        break;
    case FieldType::Text:
        m_text.push_back({});
        break;
    case FieldType::Binary:
        m_blobs.emplace_back();
        break;
    }
    ++m_rows;
}

void ColumnStore::appendInt64(std::int64_t v)
{
    // These appenders do no type check. The caller must pick the one whose vector matches the
    // column's type: m_i64 serves Integer, Money and Timestamp.
    growNulls();
    m_i64.push_back(v);
    ++m_rows;
}

void ColumnStore::appendDouble(double v)
{
    growNulls();
    m_f64.push_back(v);
    ++m_rows;
}

void ColumnStore::appendInt32(std::int32_t v)
{
    growNulls();
    m_i32.push_back(v);
    ++m_rows;
}

void ColumnStore::appendText(QStringView text)
{
    growNulls();
    m_text.push_back(storeText(text));
    ++m_rows;
}

void ColumnStore::appendWin1252(QByteArrayView bytes)
{
    growNulls();
    TextRef ref{std::uint32_t(m_arena.size()), 0};
    // Reserves 3 bytes per input byte, the widest UTF-8 form of any Windows-1252 character, then
    // trims to the length the conversion reports.
    m_arena.resize(m_arena.size() + std::size_t(bytes.size()) * 3);
    ref.length = std::uint32_t(win1252ToUtf8(bytes, m_arena.data() + ref.offset));
    m_arena.resize(ref.offset + ref.length);
    m_text.push_back(ref);
    ++m_rows;
}

void ColumnStore::append(const sql::Value &value)
{
    // Appends a null placeholder, then overwrites it through set, so the per-type conversion is
    // kept in one place.
    appendNull();
    set(m_rows - 1, value);
}

void ColumnStore::set(std::uint32_t row, const sql::Value &value)
{
    // A null stores zero or empty and sets the bit. Any other value clears the bit, so set can
    // also turn a null row into a value.
    const bool null = value.isNull();
    setNull(row, null);
    switch (m_type) {
    case FieldType::Integer:
        m_i64[row] = null ? 0 : value.toInt64();
        break;
    case FieldType::Money:
        m_i64[row] = null ? 0 : value.toMoney().raw();
        break;
    case FieldType::Timestamp:
        m_i64[row] = null ? 0 : encodeTimestamp(value.toDateTime());
        break;
    case FieldType::Double:
        m_f64[row] = null ? 0 : value.toDouble();
        break;
    case FieldType::Date:
        // Dates are stored as Julian day numbers, times as milliseconds since midnight, and
        // booleans as 0 or 1.
        m_i32[row] = null ? 0 : std::int32_t(value.toDate().toJulianDay());
        break;
    case FieldType::Time:
        m_i32[row] = null ? 0 : value.toTime().msecsSinceStartOfDay();
        break;
    case FieldType::Boolean:
        m_i32[row] = null ? 0 : (value.toBool() ? 1 : 0);
        break;
    case FieldType::Text:
        // Each set appends a fresh copy to the arena. The replaced bytes stay there until compact
        // rebuilds it.
        m_text[row] = null ? TextRef{} : storeText(value.toString());
        break;
    case FieldType::Binary:
        m_blobs[row] = null ? QByteArray() : value.toBytes();
        break;
    }
}

sql::Value ColumnStore::value(std::uint32_t row) const
{
    // The inverse of set: stored integers are turned back into the column's type.
    if (isNull(row))
        return {};
    switch (m_type) {
    case FieldType::Integer:
        return sql::Value(m_i64[row]);
    case FieldType::Money:
        return sql::Value(Money::fromRaw(m_i64[row]));
    case FieldType::Timestamp:
        return sql::Value(decodeTimestamp(m_i64[row]));
    case FieldType::Double:
        return sql::Value(m_f64[row]);
    case FieldType::Date:
        return sql::Value(QDate::fromJulianDay(m_i32[row]));
    case FieldType::Time:
        return sql::Value(QTime::fromMSecsSinceStartOfDay(m_i32[row]));
    case FieldType::Boolean:
        return sql::Value(m_i32[row] != 0);
    case FieldType::Text: {
        const TextRef r = m_text[row];
        return sql::Value(QString::fromUtf8(m_arena.data() + r.offset, qsizetype(r.length)));
    }
    case FieldType::Binary:
        return sql::Value(sql::Binary{m_blobs[row]});
    }
    return {};
}

Money ColumnStore::moneyAt(std::uint32_t row) const
{
    if (isNull(row))
        return {};
    switch (m_type) {
    case FieldType::Money:
        return Money::fromRaw(m_i64[row]);
    case FieldType::Integer:
        // Whole integers are scaled by Money::Scale into the raw unit. Types without a case here
        // go through value().
        return Money::fromRaw(m_i64[row] * Money::Scale);
    case FieldType::Double:
        return Money::fromDouble(m_f64[row]);
    default:
        return value(row).toMoney();
    }
}

int ColumnStore::compare(std::uint32_t a, std::uint32_t b) const
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::Money:
    case FieldType::Timestamp:
        return threeWay(m_i64[a], m_i64[b]);
    case FieldType::Double:
        return threeWay(m_f64[a], m_f64[b]);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Boolean:
        return threeWay(m_i32[a], m_i32[b]);
    case FieldType::Text: {
        const TextRef ra = m_text[a], rb = m_text[b];
        // Compares UTF-8 bytes, which orders by code point. When one is a prefix of the other, the
        // shorter comes first: "ab" before "abc".
        const int c = std::memcmp(m_arena.data() + ra.offset, m_arena.data() + rb.offset,
                                  std::min(ra.length, rb.length));
        return c != 0 ? (c < 0 ? -1 : 1) : threeWay(ra.length, rb.length);
    }
    case FieldType::Binary:
        return threeWay(m_blobs[a], m_blobs[b]);
    }
    return 0;
}

int ColumnStore::compareWithValue(std::uint32_t row, const sql::Value &v) const
{
    const bool na = isNull(row), nb = v.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (m_type) {
    case FieldType::Integer:
        // Same ordering as compare, after converting v to the column's stored form. Dates compare
        // as int64 because toJulianDay returns a 64-bit day.
        return threeWay<std::int64_t>(m_i64[row], v.toInt64());
    case FieldType::Money:
        return threeWay<std::int64_t>(m_i64[row], v.toMoney().raw());
    case FieldType::Timestamp:
        return threeWay<std::int64_t>(m_i64[row], encodeTimestamp(v.toDateTime()));
    case FieldType::Double:
        return threeWay(m_f64[row], v.toDouble());
    case FieldType::Date:
        return threeWay<std::int64_t>(m_i32[row], v.toDate().toJulianDay());
    case FieldType::Time:
        return threeWay<std::int32_t>(m_i32[row], v.toTime().msecsSinceStartOfDay());
    case FieldType::Boolean:
        return threeWay<std::int32_t>(m_i32[row], v.toBool() ? 1 : 0);
    case FieldType::Text: {
        const TextRef r = m_text[row];
        const QByteArray other = v.toString().toUtf8();
        const int c = std::memcmp(m_arena.data() + r.offset, other.constData(),
                                  std::min<std::size_t>(r.length, std::size_t(other.size())));
        return c != 0 ? (c < 0 ? -1 : 1)
                      : threeWay<std::size_t>(r.length, std::size_t(other.size()));
    }
    case FieldType::Binary:
        return threeWay(m_blobs[row], v.toBytes());
    }
    return 0;
}

// The fixed key width writeKey fills: one flag byte plus the payload. That is 8 bytes for 64-bit
// types, 4 for 32-bit types, and the longest text in bytes, so a longest text of 10 bytes gives
// 11.
int ColumnStore::keyWidth() const
{
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::Money:
    case FieldType::Timestamp:
    case FieldType::Double:
        return 9;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Boolean:
        return 5;
    case FieldType::Text: {
        std::uint32_t longest = 0;
        for (const TextRef &r : m_text)
            longest = std::max(longest, r.length);
        return 1 + int(longest);
    }
    case FieldType::Binary:
        break;
    }
    // The huge width signals that binary keys are not exact prefixes.
    return 1 << 20; // never exact: binary values are compared in full
}

void ColumnStore::writeKey(std::uint32_t row, unsigned char *out, int width) const
{
    // An all-zero key, with flag 0, makes nulls sort first, matching compare.
    std::memset(out, 0, std::size_t(width));
    if (width == 0 || isNull(row))
        return;
    out[0] = 1;
    unsigned char bytes[8];
    int n = 0;
    auto bigEndian = [&](std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i)
            bytes[i] = static_cast<unsigned char>(v >> (8 * (count - 1 - i)));
        n = count;
    };
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::Money:
    case FieldType::Timestamp:
        // Flipping the sign bit maps signed order onto unsigned order: -1 becomes 0x7FFF…FF and 0
        // becomes 0x8000…00. The big-endian bytes then compare like the integers.
        bigEndian(std::uint64_t(m_i64[row]) ^ (std::uint64_t(1) << 63), 8);
        break;
    case FieldType::Double: {
        std::uint64_t bits = 0;
        // -0.0 == 0.0 holds, so negative zero is written as +0 and both get one key.
        const double d = m_f64[row] == 0.0 ? 0.0 : m_f64[row]; // -0 sorts as 0
        std::memcpy(&bits, &d, 8);
        // For negatives, inverting every bit puts larger magnitudes lower. For positives, only the
        // sign bit is set. Byte order then follows -2.0 < -1.0 < 0 < 1.0.
        bits = (bits >> 63) ? ~bits : bits ^ (std::uint64_t(1) << 63);
        bigEndian(bits, 8);
        break;
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Boolean:
        bigEndian(std::uint32_t(m_i32[row]) ^ 0x80000000u, 4);
        break;
    case FieldType::Text: {
        const TextRef r = m_text[row];
        // Text longer than width - 1 is cut off. The zero padding makes a shorter prefix sort
        // first, as compare does.
        std::memcpy(out + 1, m_arena.data() + r.offset,
                    std::min<std::size_t>(r.length, std::size_t(width - 1)));
        return;
    }
    case FieldType::Binary: {
        const QByteArray &b = m_blobs[row];
        std::memcpy(out + 1, b.constData(),
                    std::min<std::size_t>(std::size_t(b.size()), std::size_t(width - 1)));
        return;
    }
    }
    // The fixed-size payload goes after the flag byte, cut off if width is smaller.
    std::memcpy(out + 1, bytes, std::size_t(std::min(n, width - 1)));
}

void ColumnStore::compact(const std::vector<bool> &keep)
{
    // Null flags are captured by their old row numbers before anything moves, because the bitmap
    // is rebuilt for the new positions.
    std::vector<bool> nulls(m_rows);
    for (std::uint32_t r = 0; r < m_rows; ++r)
        nulls[r] = isNull(r);
    compactVector(m_i64, keep);
    compactVector(m_f64, keep);
    compactVector(m_i32, keep);
    compactVector(m_blobs, keep);
    if (!m_text.empty()) {
        // Rebuild the text buffer so that overwritten values do not linger.
        std::vector<char> arena;
        std::vector<TextRef> refs;
        // Only the bytes of kept rows are copied, so dropped rows and overwritten values leave the
        // arena.
        for (std::uint32_t r = 0; r < m_rows; ++r) {
            if (!keep[r])
                continue;
            const TextRef old = m_text[r];
            refs.push_back({std::uint32_t(arena.size()), old.length});
            arena.insert(arena.end(), m_arena.begin() + old.offset,
                         m_arena.begin() + old.offset + old.length);
        }
        m_arena = std::move(arena);
        m_text = std::move(refs);
    }
    std::uint32_t out = 0;
    // Empties the bitmap. Kept rows get consecutive new indices, and their bits are set afresh.
    m_nulls.assign(0, 0);
    for (std::uint32_t r = 0; r < m_rows; ++r) {
        if (!keep[r])
            continue;
        if ((out >> 6) >= m_nulls.size())
            m_nulls.push_back(0);
        if (nulls[r])
            m_nulls[out >> 6] |= std::uint64_t(1) << (out & 63);
        ++out;
    }
    m_rows = out;
}

void ColumnStore::clear()
{
    *this = ColumnStore(m_type);
}

void ColumnStore::squeeze()
{
    // Cuts every capacity down to its size, for example after a load or a compact, which lowers
    // memoryBytes.
    m_nulls.shrink_to_fit();
    m_i64.shrink_to_fit();
    m_f64.shrink_to_fit();
    m_i32.shrink_to_fit();
    m_text.shrink_to_fit();
    m_arena.shrink_to_fit();
    m_blobs.shrink_to_fit();
}

std::size_t ColumnStore::memoryBytes() const
{
    // Counts capacity rather than size, so reserved but unused space is included. Blob contents
    // are added separately below.
    std::size_t bytes = m_nulls.capacity() * 8 + m_i64.capacity() * 8 + m_f64.capacity() * 8
                        + m_i32.capacity() * 4 + m_text.capacity() * sizeof(TextRef)
                        + m_arena.capacity() + m_blobs.capacity() * sizeof(QByteArray);
    for (const QByteArray &b : m_blobs)
        bytes += std::size_t(b.capacity());
    return bytes;
}

} // namespace tessela

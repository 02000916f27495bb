// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "field.h"

#include <cstdint>
#include <vector>

namespace tessela {

// The values of one stored field for every row of a dataset, kept compactly by type: one
// 8-byte slot per row for integers, amounts, doubles and timestamps, 4 bytes for dates, times and
// booleans, and text as UTF-8 in one shared buffer with an (offset, length) per row; nulls in a
// bitmap. A row is a plain index; rows are appended, overwritten in place and compacted.
class ColumnStore
{
public:
    explicit ColumnStore(FieldType type);

    FieldType type() const { return m_type; }
    std::uint32_t size() const { return m_rows; }
    void reserve(std::uint32_t rows);

    // Appends and overwrites. The value must already have the field's type (see coerceValue).
    void append(const sql::Value &value);
    void set(std::uint32_t row, const sql::Value &value);
    // Fast paths used when filling from a query.
    void appendNull();
    void appendInt64(std::int64_t v); // Integer, Money (raw), Timestamp (ms since epoch day)
    void appendDouble(double v);
    void appendText(QStringView text);
    void appendWin1252(QByteArrayView bytes); // text as the database sends it
    void appendInt32(std::int32_t v);         // Date (Julian day), Time (ms), Boolean

    bool isNull(std::uint32_t row) const { return (m_nulls[row >> 6] >> (row & 63)) & 1u; }
    sql::Value value(std::uint32_t row) const;
    std::int64_t int64At(std::uint32_t row) const { return m_i64[row]; }
    double doubleAt(std::uint32_t row) const { return m_f64[row]; }
    // Sum-friendly read: the amount of a numeric column (null reads 0).
    Money moneyAt(std::uint32_t row) const;

    // Orders two rows: null first, then by value (text by code point, case-sensitive).
    int compare(std::uint32_t a, std::uint32_t b) const;
    // Compares a row with a value of this column's type (null first).
    int compareWithValue(std::uint32_t row, const sql::Value &value) const;

    // Sort keys: a row's value as bytes whose unsigned byte order is the order of compare():
    // a null flag byte, then the value (big-endian numbers with the sign flipped, text bytes
    // padded with zeros). keyWidth() is the width that holds every row's key in full.
    int keyWidth() const;
    void writeKey(std::uint32_t row, unsigned char *out, int width) const;

    // Keeps only the rows whose flag is set, in order.
    void compact(const std::vector<bool> &keep);
    void clear();
    // Gives back spare capacity (after a fill).
    void squeeze();
    // Bytes held by the values (for the memory figures of the benchmark).
    std::size_t memoryBytes() const;

private:
    struct TextRef
    {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    void setNull(std::uint32_t row, bool null);
    void growNulls();
    TextRef storeText(QStringView text);

    FieldType m_type;
    std::uint32_t m_rows = 0;
    std::vector<std::uint64_t> m_nulls;
    std::vector<std::int64_t> m_i64;
    std::vector<double> m_f64;
    std::vector<std::int32_t> m_i32;
    std::vector<TextRef> m_text;
    std::vector<char> m_arena;
    std::vector<QByteArray> m_blobs;
};

} // namespace tessela

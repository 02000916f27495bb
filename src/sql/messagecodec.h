// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the sql library: reading values out of an output message and building the input
// message of a statement from Values.

#include "fbapi.h"

#include <QByteArray>

#include <vector>

namespace tessela::sql::detail {

QByteArray encodeText(const QString &text, unsigned charsetId);
QString decodeText(const char *bytes, qsizetype size, unsigned charsetId);

std::vector<Column> describe(Client &client, Firebird::IMessageMetadata *meta);

// The layout of an output message: where each column and its null flag lie.
struct MessageLayout
{
    MessageLayout() = default;
    MessageLayout(Client &client, Firebird::IMessageMetadata *meta);
    MessageLayout(MessageLayout &&other) noexcept;
    MessageLayout &operator=(MessageLayout &&other) noexcept;
    ~MessageLayout();

    struct Slot
    {
        unsigned type = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned length = 0;
        int scale = 0;
        int subType = 0;
        unsigned charset = 0;
    };
    Firebird::IMessageMetadata *metadata = nullptr;
    unsigned length = 0;
    std::vector<Column> columns;
    std::vector<Slot> slots;

    bool isNull(const unsigned char *buffer, int column) const;
    Value read(Client &client, Connection &connection, Transaction *tx, const unsigned char *buffer,
               int column) const;
    std::int64_t readInt64(const unsigned char *buffer, int column) const;
    double readDouble(const unsigned char *buffer, int column) const;
    // An exact number as its unscaled integer and scale; false for other types.
    bool readScaled(const unsigned char *buffer, int column, std::int64_t &raw, int &scale) const;
    // A DATE as its Julian day; false for other types.
    bool readJulianDay(const unsigned char *buffer, int column, qint64 &day) const;
    // The bytes of a CHAR or VARCHAR in the connection's character set (WIN1252); false for
    // other types, octets and blobs.
    bool readTextBytes(const unsigned char *buffer, int column, QByteArrayView &bytes) const;
};

// The input message of a statement, rebuilt only when the kinds of the bound values change.
class InputMessage
{
public:
    InputMessage() = default;
    InputMessage(const InputMessage &) = delete;
    InputMessage &operator=(const InputMessage &) = delete;
    ~InputMessage();

    void bind(Status &st, Client &client, Connection &connection, Firebird::ITransaction *tx,
              Firebird::IMessageMetadata *declared, const QList<Value> &values);
    Firebird::IMessageMetadata *metadata() const { return m_meta; }
    unsigned char *data() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    void rebuild(Client &client, Firebird::IMessageMetadata *declared, const QList<Value> &values);

    Firebird::IMessageMetadata *m_meta = nullptr;
    std::vector<unsigned char> m_buffer;
    std::vector<MessageLayout::Slot> m_slots;
    std::vector<unsigned> m_signature;
    std::vector<unsigned> m_scratch;             // the signature of the values being bound
    std::vector<MessageLayout::Slot> m_declared; // the parameter types the server declares
    bool m_declaredRead = false;
    std::vector<QByteArray> m_encoded; // text already encoded by signature()
};

} // namespace tessela::sql::detail

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <concepts>
#include <cstdint>
#include <variant>

namespace tessela::sql {

// An exact NUMERIC/DECIMAL as Firebird stores it: value = raw / 10^scale.
struct Numeric
{
    std::int64_t raw = 0;
    int scale = 0; // digits after the decimal point (0..18)
    bool operator==(const Numeric &) const = default;
};

// A binary BLOB (sub-type 0), kept apart from text so that a picture never passes a codec.
struct Binary
{
    QByteArray bytes;
    bool operator==(const Binary &) const = default;
};

// One typed value read from or bound to a statement. TIMESTAMP is a plain date and time:
// it is never converted to or from local time (the QDateTime only carries the stored fields as a
// container; its fields are exactly the stored ones).
class Value
{
public:
    enum class Kind {
        Null,
        Integer,
        Numeric,
        Double,
        Text,
        Date,
        Time,
        Timestamp,
        Binary,
        Boolean
    };

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T v)
        : m_data(std::int64_t(v))
    {}
    Value(double v)
        : m_data(v)
    {}
    Value(bool v)
        : m_data(v)
    {}
    Value(Numeric v)
        : m_data(v)
    {}
    Value(Money v)
        : m_data(Numeric{v.raw(), 4})
    {}
    Value(const QString &v)
        : m_data(v)
    {}
    Value(const char *v)
        : m_data(QString::fromUtf8(v))
    {}
    Value(QDate v)
        : m_data(v)
    {}
    Value(QTime v)
        : m_data(v)
    {}
    Value(const QDateTime &v)
        : m_data(v)
    {}
    Value(Binary v)
        : m_data(std::move(v))
    {}

    Kind kind() const { return Kind(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Conversions. A null reads as 0, 0.0, an empty text, an invalid date, false.
    std::int64_t toInt64() const;
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    Money toMoney() const;    // exact from integers and NUMERIC; rounded once from a double
    QString toString() const; // numbers in C locale ('.' decimal point), dates ISO
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const; // binary BLOB bytes, or the text as UTF-8
    bool toBool() const;
    Numeric toNumeric() const;

    bool operator==(const Value &) const = default;

private:
    std::variant<std::monostate, std::int64_t, Numeric, double, QString, QDate, QTime, QDateTime,
                 Binary, bool>
        m_data;
};

} // namespace tessela::sql

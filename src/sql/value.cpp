// SPDX-License-Identifier: GPL-3.0-or-later

#include "value.h"

#include <cmath>

namespace tessela::sql {

namespace {

// Returns 1 for n <= 0; pow10(3) is 1000.
std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Example: raw -5, scale 2 gives magnitude 5, padded to "005", then "0.05", then "-0.05". For
// scale <= 0 only raw is printed.
QString numericText(Numeric n)
{
    if (n.scale <= 0)
        return QString::number(n.raw);
    const bool negative = n.raw < 0;
    // Work on the magnitude as unsigned so that the smallest int64 is safe.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(n.raw) : std::uint64_t(n.raw);
    QString digits = QString::number(magnitude).rightJustified(n.scale + 1, QLatin1Char('0'));
    digits.insert(digits.size() - n.scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

std::int64_t Value::toInt64() const
{
    switch (kind()) {
    case Kind::Integer:
        return std::get<std::int64_t>(m_data);
    case Kind::Numeric: {
        const Numeric n = std::get<Numeric>(m_data);
        // Integer division truncates toward zero: raw 199, scale 2 gives 1, and -199 gives -1.
        return n.raw / pow10(n.scale);
    }
    case Kind::Double:
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::int64_t(std::llround(std::get<double>(m_data)));
    case Kind::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case Kind::Text:
        // Text that does not parse as an integer gives 0, as toLongLong does on failure.
        return std::get<QString>(m_data).trimmed().toLongLong();
    default:
        return 0;
    }
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Integer:
        return double(std::get<std::int64_t>(m_data));
    case Kind::Numeric: {
        const Numeric n = std::get<Numeric>(m_data);
        return double(n.raw) / double(pow10(n.scale));
    }
    case Kind::Double:
        return std::get<double>(m_data);
    case Kind::Boolean:
        return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Kind::Text:
        return std::get<QString>(m_data).trimmed().toDouble();
    default:
        return 0.0;
    }
}

Money Value::toMoney() const
{
    switch (kind()) {
    case Kind::Integer:
        // Whole numbers are multiplied up to Money's raw units, so 7 becomes 7 * Money::Scale.
        return Money::fromRaw(std::get<std::int64_t>(m_data) * Money::Scale);
    case Kind::Numeric: {
        const Numeric n = std::get<Numeric>(m_data);
        return Money::fromScaled(n.raw, n.scale);
    }
    case Kind::Double:
        return Money::fromDouble(std::get<double>(m_data));
    case Kind::Text:
        // Text that does not parse as a decimal gives a default Money.
        return Money::fromDecimalString(std::get<QString>(m_data).trimmed()).value_or(Money());
    default:
        return {};
    }
}

Numeric Value::toNumeric() const
{
    switch (kind()) {
    case Kind::Numeric:
        return std::get<Numeric>(m_data);
    case Kind::Integer:
        return {std::get<std::int64_t>(m_data), 0};
    // Doubles, text and other kinds go through toMoney, so they come back with scale 4.
    default: {
        const Money m = toMoney();
        return {m.raw(), 4};
    }
    }
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QString::number(std::get<std::int64_t>(m_data));
    case Kind::Numeric:
        return numericText(std::get<Numeric>(m_data));
    case Kind::Double:
        // 17 significant digits let the text be read back as the same double.
        return QString::number(std::get<double>(m_data), 'g', 17);
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::Date:
        return std::get<QDate>(m_data).toString(Qt::ISODate);
    case Kind::Time:
        return std::get<QTime>(m_data).toString(Qt::ISODateWithMs);
    case Kind::Timestamp:
        return std::get<QDateTime>(m_data).toString(Qt::ISODateWithMs);
    case Kind::Binary:
        return QString::fromUtf8(std::get<Binary>(m_data).bytes);
    case Kind::Boolean:
        return std::get<bool>(m_data) ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

QDate Value::toDate() const
{
    if (kind() == Kind::Date)
        return std::get<QDate>(m_data);
    if (kind() == Kind::Timestamp)
        return std::get<QDateTime>(m_data).date();
    if (kind() == Kind::Text)
        return QDate::fromString(std::get<QString>(m_data).trimmed(), Qt::ISODate);
    return {};
}

QTime Value::toTime() const
{
    if (kind() == Kind::Time)
        return std::get<QTime>(m_data);
    if (kind() == Kind::Timestamp)
        return std::get<QDateTime>(m_data).time();
    return {};
}

QDateTime Value::toDateTime() const
{
    if (kind() == Kind::Timestamp)
        return std::get<QDateTime>(m_data);
    // A date becomes a timestamp at midnight.
    if (kind() == Kind::Date)
        return QDateTime(std::get<QDate>(m_data), QTime(0, 0));
    return {};
}

QByteArray Value::toBytes() const
{
    if (kind() == Kind::Binary)
        return std::get<Binary>(m_data).bytes;
    // Other kinds return their toString() text encoded as UTF-8.
    return toString().toUtf8();
}

bool Value::toBool() const
{
    if (kind() == Kind::Boolean)
        return std::get<bool>(m_data);
    // Any nonzero toInt64() is true, so text that does not parse as an integer gives false.
    return toInt64() != 0;
}

} // namespace tessela::sql

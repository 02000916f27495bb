// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportvalue.h"

#include "dates.h"
#include "numberformat.h"

#include <cmath>

namespace tessela::report {

bool ReportValue::isNumber() const
{
    // Only integers, doubles and Money count as numbers. Text that looks numeric and dates never
    // do, so they never go through a display format.
    return std::holds_alternative<std::int64_t>(m_data) || std::holds_alternative<double>(m_data)
           || std::holds_alternative<Money>(m_data);
}

bool ReportValue::isZero() const
{
    if (auto i = std::get_if<std::int64_t>(&m_data))
        return *i == 0;
    if (auto d = std::get_if<double>(&m_data))
        return *d == 0.0;
    if (auto m = std::get_if<Money>(&m_data))
        return m->isZero();
    return false;
}

Money ReportValue::toMoney() const
{
    // An integer becomes an exact amount by scaling to raw units: 5 becomes raw 5 * Money::Scale,
    // that is exactly 5.
    if (auto i = std::get_if<std::int64_t>(&m_data))
        return Money::fromRaw(*i * Money::Scale);
    // NaN and infinities become a zero amount instead of going through fromDouble.
    if (auto d = std::get_if<double>(&m_data))
        return std::isfinite(*d) ? Money::fromDouble(*d) : Money();
    if (auto m = std::get_if<Money>(&m_data))
        return *m;
    return {};
}

QString ReportValue::toText() const
{
    return format(QString());
}

QByteArray ReportValue::bytes() const
{
    if (auto b = std::get_if<QByteArray>(&m_data))
        return *b;
    return {};
}

QString ReportValue::format(const QString &displayFormat) const
{
    // An empty format, or any value that is not a number, takes the no-format path. A format set
    // on a text or date field is simply ignored.
    if (displayFormat.isEmpty() || !isNumber())
        return format(static_cast<const NumberFormat *>(nullptr));
    // This overload parses the format on every call; callers that print often pass a parsed
    // NumberFormat to the pointer overload.
    const NumberFormat parsed(displayFormat);
    return format(&parsed);
}

QString ReportValue::format(const NumberFormat *displayFormat) const
{
    // Without a format, a double shows up to ten decimals and Money up to four, with only the
    // significant ones kept.
    static const NumberFormat plainDouble(u"0.##########");
    static const NumberFormat plainMoney(u"0.####");
    // The cases follow the order of the variant's alternatives. Index 6, the picture bytes, falls
    // to default and prints as empty text.
    switch (m_data.index()) {
    case 0:
        return {};
    case 1: {
        const auto v = std::get<std::int64_t>(m_data);
        return displayFormat ? displayFormat->format(v) : QString::number(v);
    }
    case 2:
        return (displayFormat ? displayFormat : &plainDouble)->format(std::get<double>(m_data));
    case 3:
        return (displayFormat ? displayFormat : &plainMoney)->format(std::get<Money>(m_data));
    case 4:
        return std::get<QString>(m_data);
    case 5:
        return displayDate(std::get<QDate>(m_data));
    default:
        return {};
    }
}

} // namespace tessela::report

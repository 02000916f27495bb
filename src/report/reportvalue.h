// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <variant>

namespace tessela {
class NumberFormat;
}

namespace tessela::report {

// One value a report reads from a data pipeline: nothing (null), an integer, a floating amount, an
// exact amount, text, a date or the bytes of a picture. Display formats apply only when painting.
class ReportValue
{
public:
    ReportValue() = default;
    ReportValue(std::int64_t v)
        : m_data(v)
    {}
    ReportValue(int v)
        : m_data(std::int64_t(v))
    {}
    ReportValue(double v)
        : m_data(v)
    {}
    ReportValue(Money v)
        : m_data(v)
    {}
    ReportValue(const QString &v)
        : m_data(v)
    {}
    ReportValue(const char *v)
        : m_data(QString::fromUtf8(v))
    {}
    ReportValue(QDate v)
        : m_data(v)
    {}
    ReportValue(const QByteArray &v)
        : m_data(v)
    {}

    bool isNull() const { return m_data.index() == 0; }
    bool isNumber() const;
    // True for a number equal to zero (a null is not zero: it prints nothing anyway).
    bool isZero() const;
    // Numbers as an exact amount (a double rounded once); anything else is zero.
    Money toMoney() const;
    QString toText() const; // text as is; numbers and dates in their plain display form
    QByteArray bytes() const;

    // The printed text: numbers through the display format (pt-BR separators; without a format an
    // integer prints plainly and an amount with its significant decimals), dates as dd/mm/yyyy.
    QString format(const QString &displayFormat) const;
    // The same with a parsed format (null: no format), for the engine's hot path.
    QString format(const NumberFormat *displayFormat) const;

    bool operator==(const ReportValue &) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, Money, QString, QDate, QByteArray> m_data;
};

} // namespace tessela::report

// SPDX-License-Identifier: GPL-3.0-or-later

#include "field.h"

#include <cmath>

namespace tessela {

// The QString is kept for message(), and a std::string copy feeds what() through runtime_error.
DataSetError::DataSetError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{}

FieldType fieldTypeFor(sql::Value::Kind kind, int scale)
{
    using K = sql::Value::Kind;
    switch (kind) {
    case K::Integer:
        // An Integer column with a positive scale holds scaled values. Scale 2 becomes Money and
        // scale 6 becomes Double, while scale 0 stays Integer.
        return scale > 0 ? (scale <= 4 ? FieldType::Money : FieldType::Double) : FieldType::Integer;
    case K::Numeric:
        return scale <= 4 ? FieldType::Money : FieldType::Double;
    case K::Double:
        return FieldType::Double;
    case K::Date:
        return FieldType::Date;
    case K::Time:
        return FieldType::Time;
    case K::Timestamp:
        return FieldType::Timestamp;
    case K::Boolean:
        return FieldType::Boolean;
    case K::Binary:
        return FieldType::Binary;
    // Null and Text fall through to the Text default after the switch.
    case K::Null:
    case K::Text:
        break;
    }
    return FieldType::Text;
}

// These names are the ones shown in conversion errors from refuse.
QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Money:
        return QStringLiteral("currency");
    case FieldType::Double:
        return QStringLiteral("float");
    case FieldType::Text:
        return QStringLiteral("string");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Time:
        return QStringLiteral("time");
    case FieldType::Timestamp:
        return QStringLiteral("timestamp");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Binary:
        return QStringLiteral("blob");
    }
    return {};
}

namespace {

QDate dateFromText(const QString &text)
{
    const QString t = text.trimmed();
    // The formats are tried in order and the first valid date wins. Day-first forms come before
    // the ISO form, and the unpadded forms come last. Text that matches none gives an invalid
    // date.
    for (const char *format : {"dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "d.M.yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

// It is noreturn, so every case in coerceValue that breaks out of the switch ends in this throw.
[[noreturn]] void refuse(const sql::Value &value, FieldType type, const QString &fieldName)
{
    throw DataSetError(QStringLiteral("O valor \"%1\" não é válido para o campo %2 (%3).")
                           .arg(value.toString(), fieldName, fieldTypeName(type)));
}

} // namespace

sql::Value coerceValue(const sql::Value &value, FieldType type, const QString &fieldName)
{
    using K = sql::Value::Kind;
    // Null passes through for every type, so only non-null values can be refused.
    if (value.isNull())
        return {};
    const K kind = value.kind();
    switch (type) {
    case FieldType::Integer:
        if (kind == K::Integer || kind == K::Boolean)
            return sql::Value(value.toInt64());
        if (kind == K::Double || kind == K::Numeric)
            return sql::Value(std::int64_t(std::llround(value.toDouble())));
        if (kind == K::Text) {
            bool ok = false;
            // Surrounding spaces are trimmed, so " 12 " is accepted. Text that is not a whole
            // number is refused.
            const qlonglong n = value.toString().trimmed().toLongLong(&ok);
            if (ok)
                return sql::Value(std::int64_t(n));
        }
        break;
    case FieldType::Money:
        if (kind == K::Integer || kind == K::Numeric || kind == K::Double)
            return sql::Value(value.toMoney());
        if (kind == K::Text) {
            if (const auto m = Money::fromDecimalString(value.toString().trimmed()))
                return sql::Value(*m);
        }
        break;
    case FieldType::Double:
        if (kind == K::Integer || kind == K::Numeric || kind == K::Double)
            return sql::Value(value.toDouble());
        if (kind == K::Text) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return sql::Value(d);
        }
        break;
    case FieldType::Text:
        // Every kind except Binary is accepted as text through toString.
        if (kind == K::Binary)
            break;
        return sql::Value(value.toString());
    case FieldType::Date:
        if (kind == K::Date)
            return value;
        if (kind == K::Timestamp)
            return sql::Value(value.toDateTime().date());
        if (kind == K::Text) {
            const QDate d = dateFromText(value.toString());
            if (d.isValid())
                return sql::Value(d);
        }
        break;
    case FieldType::Time:
        if (kind == K::Time)
            return value;
        if (kind == K::Timestamp)
            return sql::Value(value.toDateTime().time());
        break;
    case FieldType::Timestamp:
        if (kind == K::Timestamp)
            return value;
        if (kind == K::Date)
            return sql::Value(QDateTime(value.toDate(), QTime(0, 0)));
        break;
    case FieldType::Boolean:
        if (kind == K::Boolean || kind == K::Integer)
            return sql::Value(value.toBool());
        if (kind == K::Text) {
            const QString t = value.toString().trimmed().toUpper();
            // TRUE/T/S and FALSE/F/N are accepted in any case after trimming. Any other text is
            // refused.
            if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("S"))
                return sql::Value(true);
            if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N"))
                return sql::Value(false);
        }
        break;
    case FieldType::Binary:
        if (kind == K::Binary)
            return value;
        if (kind == K::Text)
            return sql::Value(sql::Binary{value.toBytes()});
        break;
    }
    // Every pair not handled above is refused, for example Text into a Time field, or Binary into
    // Text.
    refuse(value, type, fieldName);
}

QStringList splitFieldList(const QString &fields)
{
    QStringList out;
    // Blank parts are skipped, so "A;;  ;B" gives {"A","B"}.
    for (const QString &part : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

} // namespace tessela

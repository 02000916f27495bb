// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tessela {

class DataSet;
class Record;

// A failure of an in-memory dataset: an unknown field, a required value missing, a move or an edit
// in the wrong state, a file that cannot be read. message() is the text shown to the user.
class DataSetError : public std::runtime_error
{
public:
    explicit DataSetError(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The type of the values a field holds. Money is an exact amount (NUMERIC/DECIMAL with up to four
// decimals, "currency" fields); Double a DOUBLE PRECISION or FLOAT.
enum class FieldType { Integer, Money, Double, Text, Date, Time, Timestamp, Boolean, Binary };

// Where a field's value comes from.
enum class FieldKind {
    Data,         // stored with the row, filled from a query or typed
    Lookup,       // read from another dataset through key fields, on every read
    Calculated,   // computed by a callback on every read, never stored
    InternalCalc, // computed by a callback when a row is posted, stored with the row (indexable)
};

// The callback of a calculated field: the value for one record.
using CalcFunction = std::function<sql::Value(const Record &)>;

// The definition of one field of a dataset.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;          // characters for Text; digits after the point for Money/NUMERIC
    bool required = false; // posting a row where it is null fails
    QString displayFormat; // "#,0.00;-#,0.00" for amounts; empty = plain
    QString displayLabel;  // grid column title; empty = name
    FieldKind kind = FieldKind::Data;
    bool readOnly = false;

    // Where the value came from when filled from a query: the table and its column. A provider
    // writes a field back only to its own table (joined and expression columns are never written).
    QString originRelation;
    QString originColumn;
    bool writable = true; // false keeps a data field out of INSERT and UPDATE statements
    bool inKey = false;   // part of the key by which changes are applied

    // Lookup fields: the values of keyFields (fields of this dataset, ';'-separated) are searched
    // in lookupKeyFields of lookupDataSet; the field reads lookupResultField of the match.
    QString keyFields;
    const DataSet *lookupDataSet = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;

    // Calculated and internal calculated fields.
    CalcFunction calc;

    bool isStored() const { return kind == FieldKind::Data || kind == FieldKind::InternalCalc; }
    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
    bool isNumeric() const
    {
        return type == FieldType::Integer || type == FieldType::Money || type == FieldType::Double;
    }
};

// The field type that holds values of a server column (NUMERIC with scale up to 4 becomes Money).
FieldType fieldTypeFor(sql::Value::Kind kind, int scale);
// A value converted to what a field of the type stores (a Money field gets NUMERIC scale 4, text
// from a number, a date from 'DD.MM.YYYY' text...). Null stays null. Throws DataSetError when the
// value cannot be converted.
sql::Value coerceValue(const sql::Value &value, FieldType type, const QString &fieldName);
QString fieldTypeName(FieldType type);

// "A;B; C" -> {"A","B","C"}.
QStringList splitFieldList(const QString &fields);

} // namespace tessela

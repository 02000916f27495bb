// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "value.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tessela::sql {

class Connection;
class Transaction;
class ResultSet;

// What the server says of one output column (or input parameter).
struct Column
{
    QString name;     // field name in its relation ("" for expressions)
    QString alias;    // the name the select list gives it (what callers look up)
    QString relation; // table or view, "" for expressions
    Value::Kind kind = Value::Kind::Null;
    int sqlType = 0; // Firebird SQL_* type without the null flag
    int subType = 0; // BLOB sub-type (1 = text), or 1/2 for NUMERIC/DECIMAL
    int length = 0;  // bytes in the message (characters for text in a single-byte set)
    int scale = 0;   // digits after the decimal point for NUMERIC (positive)
    bool nullable = true;
};

// A prepared statement, owned by its connection's cache. Parameters are "?" markers bound by
// position; values are converted to the types the server declares for them.
class PreparedStatement
{
public:
    PreparedStatement(Connection &connection, Transaction &tx, const QString &sqlText);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    const QString &text() const { return m_text; }
    const std::vector<Column> &columns() const;
    const std::vector<Column> &parameters() const;
    bool isSelect() const; // has a cursor (SELECT or selectable procedure)

    // Runs a statement without a cursor; returns the rows affected (0 when unknown).
    std::int64_t execute(Transaction &tx, const QList<Value> &params = {});
    // Opens a cursor. Only one cursor of a statement is open at a time.
    ResultSet open(Transaction &tx, const QList<Value> &params = {});

    struct Impl;
    Impl &impl() const { return *d; }

private:
    QString m_text;
    std::unique_ptr<Impl> d;
};

// A forward-only cursor. Move-only; closes on destruction.
class ResultSet
{
public:
    ResultSet(ResultSet &&) noexcept;
    ResultSet &operator=(ResultSet &&) noexcept;
    ~ResultSet();

    bool next();
    int columnCount() const;
    const std::vector<Column> &columns() const;
    // Index of a column by alias (then name), without regard to case; -1 when absent.
    int indexOf(const QString &name) const;
    Value value(int column) const;
    Value value(const QString &name) const; // throws Error when absent
    bool isNull(int column) const;
    // Fast paths that avoid building a Value.
    std::int64_t int64At(int column) const;
    double doubleAt(int column) const;
    // An exact number or integer column as an amount (null reads 0), without a Value.
    Money moneyAt(int column) const;
    // A DATE column's Julian day; false when the column is not a DATE.
    bool julianDayAt(int column, qint64 &day) const;
    // A CHAR or VARCHAR column's bytes in WIN1252, valid until the next fetch; false for other
    // types.
    bool win1252At(int column, QByteArrayView &bytes) const;
    void close();

private:
    friend class PreparedStatement;
    struct Impl;
    explicit ResultSet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace tessela::sql

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessela {

// Every CSV the program writes, in the open-data convention a Brazilian spreadsheet opens as is:
// UTF-8 with a byte-order mark, ';' between fields, amounts with a decimal comma and no
// thousands separator, each row ended by CR LF, and a field quoted (its quotes doubled) when it
// holds the separator, a quote or a line break.
class CsvWriter
{
public:
    // One row; each field is quoted when it needs it.
    void addRow(const QStringList &fields);

    // The file: the byte-order mark and the rows.
    QByteArray bytes() const;
    // Writes bytes() to a temporary file renamed over path, so that a failure leaves the old file
    // whole. False with the reason (writeFailureReason: "disco cheio" …) in *error.
    bool save(const QString &path, QString *error = nullptr) const;

    // A field as written: as is, or quoted.
    static QString field(const QString &text);
    // An amount as written: decimal comma, two decimals, more when it has them ("-1234,56",
    // "0,1234").
    static QString amount(Money value);

private:
    QString m_text;
};

} // namespace tessela

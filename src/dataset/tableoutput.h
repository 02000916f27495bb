// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

namespace tessela {

class DataSet;

// One column of a dataset written out: the field, its title in the text table, and whether it
// is an amount (right-aligned "#,0.00;-#,0.00" in the table, a decimal comma in CSV).
struct OutputColumn
{
    QString field;
    QString title;
    bool amount = false;
};

// The visible rows of a dataset as an aligned text table with a header line and a rule, and a
// last line of totals of the amount columns when totalCaption is not empty.
QString textTable(const DataSet &dataSet, const QList<OutputColumn> &columns,
                  const QString &totalCaption = {});

// The visible rows as the program's CSV (csvwriter.h: UTF-8 with a byte-order mark, ';' between
// fields, amounts with a decimal comma) with a header of field names, written to a temporary
// file and renamed over path. False with the reason in *error when the file cannot be written.
bool writeCsv(const DataSet &dataSet, const QList<OutputColumn> &columns, const QString &path,
              QString *error);

} // namespace tessela

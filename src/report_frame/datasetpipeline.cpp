// SPDX-License-Identifier: GPL-3.0-or-later

#include "datasetpipeline.h"

#include "dataset.h"

namespace tessela::frame {

using report::ReportValue;

int DataSetPipeline::rowCount() const
{
    return m_dataSet.recordCount();
}

int DataSetPipeline::fieldIndex(const QString &name) const
{
    return m_dataSet.indexOf(name);
}

ReportValue DataSetPipeline::value(int row, int field) const
{
    // An out-of-range row or field gives a null value. A fieldIndex of -1 for an unknown name
    // therefore reads as null rather than failing.
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_dataSet.fieldCount())
        return {};
    const sql::Value v = m_dataSet.recordAt(row).value(field);
    switch (v.kind()) {
    case sql::Value::Kind::Null:
        return {};
    case sql::Value::Kind::Integer:
    // Booleans become integers through toInt64, so they print as numbers.
    case sql::Value::Kind::Boolean:
        return ReportValue(v.toInt64());
    case sql::Value::Kind::Numeric:
        // NUMERIC with up to four decimals stays exact as Money. More decimals, say a scale of 6,
        // fall back to a double.
        if (v.toNumeric().scale <= 4)
            return ReportValue(v.toMoney());
        return ReportValue(v.toDouble());
    case sql::Value::Kind::Double:
        return ReportValue(v.toDouble());
    case sql::Value::Kind::Text:
        return ReportValue(v.toString());
    case sql::Value::Kind::Date:
        return ReportValue(v.toDate());
    case sql::Value::Kind::Time:
        // Times and timestamps are turned into fixed text here, so display formats never apply to
        // them.
        return ReportValue(v.toTime().toString(u"hh:mm:ss"));
    case sql::Value::Kind::Timestamp:
        return ReportValue(v.toDateTime().toString(u"dd/MM/yyyy hh:mm:ss"));
    case sql::Value::Kind::Binary:
        return ReportValue(v.toBytes());
    }
    return {};
}

QString DataSetPipeline::displayFormat(int field) const
{
    if (field < 0 || field >= m_dataSet.fieldCount())
        return {};
    // An out-of-range field has no format.
    return m_dataSet.field(field).displayFormat;
}

QStringList DataSetPipeline::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_dataSet.fieldCount(); ++i)
        names << m_dataSet.field(i).name;
    return names;
}

} // namespace tessela::frame

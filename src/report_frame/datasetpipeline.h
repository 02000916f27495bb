// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datapipeline.h"

namespace tessela {
class DataSet;
}

namespace tessela::frame {

// A report pipeline over an in-memory dataset: its visible rows (filter and index applied) in
// order, its fields by name, their display formats. Amounts stay exact (NUMERIC becomes Money);
// the dataset must outlive the pipeline and not change while a report reads it.
class DataSetPipeline : public report::DataPipeline
{
public:
    explicit DataSetPipeline(const DataSet &dataSet)
        : m_dataSet(dataSet)
    {}

    int rowCount() const override;
    int fieldIndex(const QString &name) const override;
    report::ReportValue value(int row, int field) const override;
    QString displayFormat(int field) const override;
    QStringList fieldNames() const override;

private:
    const DataSet &m_dataSet;
};

} // namespace tessela::frame

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reportvalue.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessela::report {

// A report data source: rows in print order, fields by name. A report reads it by row number;
// the band that a pipeline drives prints once per row, any other band reads the pipeline's first
// row (the entity record, the logo). Adapters exist for in-memory datasets (report_frame).
class DataPipeline
{
public:
    virtual ~DataPipeline() = default;
    virtual int rowCount() const = 0;
    // -1 when the pipeline has no such field; names are matched without regard to case.
    virtual int fieldIndex(const QString &name) const = 0;
    virtual ReportValue value(int row, int field) const = 0;
    // The field's own display format, used when the report item names none.
    virtual QString displayFormat(int field) const { return {}; }
    // The names of the fields, in order (the designer offers them; a template naming any other
    // field is refused).
    virtual QStringList fieldNames() const { return {}; }
};

// A pipeline over rows held in memory: samples, tests, totals computed in code.
class TablePipeline : public DataPipeline
{
public:
    explicit TablePipeline(const QStringList &fieldNames);

    void addRow(std::vector<ReportValue> values); // one value per field, missing ones are null
    void setDisplayFormat(const QString &field, const QString &format);
    void clear() { m_rows.clear(); }

    int rowCount() const override { return int(m_rows.size()); }
    int fieldIndex(const QString &name) const override;
    ReportValue value(int row, int field) const override;
    QString displayFormat(int field) const override;
    QStringList fieldNames() const override { return m_names; }

private:
    QStringList m_names;
    QHash<QString, int> m_byName; // upper-case name -> index
    std::vector<QString> m_formats;
    std::vector<std::vector<ReportValue>> m_rows;
};

} // namespace tessela::report

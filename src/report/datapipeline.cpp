// SPDX-License-Identifier: GPL-3.0-or-later

#include "datapipeline.h"

namespace tessela::report {

// Builds the upper-case name index used by fieldIndex, and one empty display format per field.
// With duplicate names (compared without case) the later field's index replaces the earlier one in
// the index.
TablePipeline::TablePipeline(const QStringList &fieldNames)
    : m_names(fieldNames)
    , m_formats(std::size_t(fieldNames.size()))
{
    for (int i = 0; i < fieldNames.size(); ++i)
        m_byName.insert(fieldNames[i].toUpper(), i);
}

void TablePipeline::addRow(std::vector<ReportValue> values)
{
    // Pads a short row with default ReportValues, which are null, and drops values beyond the
    // field count, so every stored row has exactly one value per field.
    values.resize(std::size_t(m_names.size()));
    m_rows.push_back(std::move(values));
}

void TablePipeline::setDisplayFormat(const QString &field, const QString &format)
{
    const int i = fieldIndex(field);
    if (i >= 0)
        m_formats[std::size_t(i)] = format;
}

int TablePipeline::fieldIndex(const QString &name) const
{
    // Matches without case because the index keys were upper-cased in the constructor; an unknown
    // name gives -1.
    return m_byName.value(name.toUpper(), -1);
}

ReportValue TablePipeline::value(int row, int field) const
{
    // An out-of-range row or field gives a default ReportValue instead of failing.
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_names.size())
        return {};
    return m_rows[std::size_t(row)][std::size_t(field)];
}

QString TablePipeline::displayFormat(int field) const
{
    return field >= 0 && field < m_names.size() ? m_formats[std::size_t(field)] : QString();
}

} // namespace tessela::report

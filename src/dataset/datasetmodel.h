// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>

namespace tessela {

class DataSet;

// A dataset seen by Qt's views: one row per visible record in the current order, one column per
// field. Display text follows each field's display format (pt-BR separators), dates dd/MM/yyyy;
// data fields that are not read-only are editable (edit and post on the dataset). The model
// follows every change of the dataset; the dataset must outlive it.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetModel(DataSet &dataSet, QObject *parent = nullptr);
    ~DataSetModel() override;

    DataSet &dataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text a field's value shows with its display format.
    static QString displayText(const DataSet &dataSet, int field, int position);

private:
    DataSet &m_dataSet;
    int m_listener = 0;
    bool m_editing = false;
};

} // namespace tessela

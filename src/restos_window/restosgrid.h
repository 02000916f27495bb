// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QTableView>

#include <memory>

namespace tessela {

class DataSet;
class DataSetModel;

namespace restos {

// One column of a restos grid: the dataset's field and its title (empty: the field's name).
struct GridColumn
{
    QString field;
    QString title;
};

// A read-only grid of the restos window over one dataset: only the listed columns, in their
// order; rows alternating RGB (239, 239, 230) and (247, 247, 239), odd record numbers first; a
// selected or focused cell RGB (247, 222, 156) with black text; the `INSC` column, when listed,
// drawn as a check box ticked for "S". The model is made anew by attach() (the dataset's fields
// are known only once it is filled) and dropped by detach() (while another thread fills it).
class RestosGrid : public QTableView
{
    Q_OBJECT
public:
    RestosGrid(QList<GridColumn> columns, QWidget *parent = nullptr);
    ~RestosGrid() override;

    void attach(DataSet &dataSet);
    void detach();
    DataSet *dataSet() const { return m_dataSet; }
    // The field shown in a view column; empty when none.
    QString fieldAt(int column) const;
    // Makes the dataset's current record the one of the row (what a click does).
    void syncCurrent(int row);

private:
    QList<GridColumn> m_columns;
    DataSet *m_dataSet = nullptr;
    std::unique_ptr<DataSetModel> m_model;
};

} // namespace restos
} // namespace tessela

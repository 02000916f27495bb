// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"

#include <QColor>
#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace tessela {

class DataSetModel;

namespace sql {
class Connection;
}

namespace runs {

// The grid look of the pickers: white titles on a dark teal row; data rows alternating between
// two pale colours by record number; a selected or focused cell light orange with black text.
struct GridLook
{
    static QColor titleBackground() { return QColor(51, 98, 115); }
    static QColor oddRow() { return QColor(239, 239, 230); }  // record numbers 1, 3, 5 …
    static QColor evenRow() { return QColor(247, 247, 239); } // record numbers 2, 4 …
    static QColor selected() { return QColor(247, 222, 156); }
    // The background of a cell of the 0-based row.
    static QColor rowColor(int row, bool selectedOrFocused);
};

class GridLookDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A modal look-up window over one list: a read-only grid with row selection, "&Ok" (default) and
// "&Cancela"; a double click on a row acts as "&Ok". The grid is as wide as its longest name;
// typing in the search field above it keeps the rows that contain the text (case and accents
// aside) and selects the first; Enter there acts as "&Ok". The caller reads the chosen row from the
// picker's dataset, whose cursor follows the grid, when exec() returns Accepted.
class PickerDialog : public QDialog
{
    Q_OBJECT
public:
    // read fills the dataset with the list (a look-up of the core).
    using Reader = std::function<void(DataSet &)>;
    PickerDialog(Reader read, const QString &datasetName, QWidget *parent = nullptr);
    ~PickerDialog() override;

    DataSet &dataSet() { return m_dataSet; }
    QTableView *grid() const { return m_grid.get(); }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLineEdit *searchField() const { return m_search; }
    // The rows the search leaves shown.
    int visibleRows() const;
    // Re-reads the list (the restos picker does it every time it is shown).
    void reload();

protected:
    void setColumns(const QStringList &fields, const QStringList &titles);
    void showEvent(QShowEvent *event) override;
    bool m_reloadOnShow = false;

private:
    void filter(const QString &text);
    void fitColumns();

    Reader m_read;
    // Destroyed in the reverse order: the grid, then its model, then the dataset they read.
    DataSet m_dataSet;
    std::unique_ptr<DataSetModel> m_model;
    std::unique_ptr<QTableView> m_grid;

    QLineEdit *m_search;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// "Pesquisa de Entidades": the entities by name (cdsEntidade: EMPRESA titled "ENTIDADE", NOME).
class TFrmPesquisaEmpresa : public PickerDialog
{
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(sql::Connection &connection, QWidget *parent = nullptr);
    DataSet &cdsEntidade() { return dataSet(); }
};

// "Entidades Contábeis Grupo": the entity groups (cdsLocGrupo: GRUPO, DESCRICAO), with a hidden
// "&Novo" button that does nothing.
class TFLocalizaEmpGrupo : public PickerDialog
{
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(sql::Connection &connection, QWidget *parent = nullptr);
    DataSet &cdsLocGrupo() { return dataSet(); }
};

// "Selecione a Entidade", for the restos a pagar screen: reopens its list each time it is shown,
// gradient title row, selection always shown.
class TFrmPesquisaEmpresaRestos : public PickerDialog
{
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresaRestos(sql::Connection &connection, QWidget *parent = nullptr);
    DataSet &cdsEntidade() { return dataSet(); }
};

// The chosen row's code and name (empty texts when the list is empty).
struct Picked
{
    QString code;
    QString name;
};
// Reads the current row of a picker's dataset: fields codeField and nameField.
Picked pickedRow(DataSet &dataSet, const QString &codeField, const QString &nameField);

} // namespace runs
} // namespace tessela

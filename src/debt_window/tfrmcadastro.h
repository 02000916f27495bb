// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "debtqueries.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace tessela {

class DataSetModel;
class Interaction;

// The entry grid of Anexo 16 ("Digitação de valores do Relatório << ANEXO 16 >>"): the working
// table of the statement, where the user types the authorisations and corrects the amounts. It
// loads the working file when shown. Browsing: "&Incluir", "&Alterar" and "&Excluir" enabled,
// "Ok", "Cancela" and the input line under the grid disabled and grey. "&Incluir" appends a row
// (link 001/001, every amount zero) and "&Alterar" edits the current one: editing, with the
// action buttons disabled and the input line enabled and white. "Ok" stores the row, asking
// "Deseja recalcular Saldo?" first (Yes recomputes the balance for the next exercise from the
// typed amounts), and saves the file; "Cancela" discards the change. Each input is labelled with
// its column's caption; codes and the title take no more than their widths; an amount must be
// typed as in "1.234,56" (else a warning, the field keeps the focus and nothing is stored).
// "&Excluir" deletes the current row after "Excluir Lançamento?" and saves the file. Every save
// replaces the file atomically.
class TFrmCadastro : public QDialog
{
    Q_OBJECT

public:
    TFrmCadastro(const QString &path, Interaction &interaction, QWidget *parent = nullptr);
    ~TFrmCadastro() override;

    // The working table as the grid holds it.
    DataSet &table() { return m_table; }
    bool editing() const { return m_table.state() != DataSet::State::Browse; }
    // The fields of the grid's columns, in order.
    const QStringList &columns() const { return m_columns; }
    // The input of a column (its object name is the field's).
    QLineEdit *input(const QString &field) const;
    QTableView *grid() const { return m_grid.get(); }

    void Incluir();
    void Alterar();
    void Excluir();
    void Ok();
    void Cancela();

protected:
    TFrmCadastro(debt::Modelo modelo, const QString &path, Interaction &interaction,
                 QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Column
    {
        QString field;
        QString caption;
    };
    static QList<Column> columnsOf(debt::Modelo modelo);
    void build(const QList<Column> &columns);
    void load();
    void save();
    void browsing(bool keepOkEnabled);
    void editingState();
    void showCurrent();
    bool takeInputs();

    debt::Modelo m_modelo;
    QString m_path;
    Interaction &m_interaction;
    DataSet m_table{QStringLiteral("cdsCadastro")};
    QStringList m_columns;
    QStringList m_captions; // of the columns, in the same order
    // Destroyed in the reverse order: the grid, then its model, then the table they read.
    std::unique_ptr<DataSetModel> m_model;
    std::unique_ptr<QTableView> m_grid;
    QList<QLineEdit *> m_inputs;
    QPushButton *m_incluir = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancela = nullptr;
};

// The entry grid of Anexo 17 ("Digitação de valores do Relatório << ANEXO 17 >>"), as
// TFrmCadastro over the working table of Anexo 17, without the caption band; "Ok" recomputes the
// balance VA4 := VA2 + VA1 − VA3 on request.
class TFrmCadastro17 : public TFrmCadastro
{
    Q_OBJECT

public:
    TFrmCadastro17(const QString &path, Interaction &interaction, QWidget *parent = nullptr);
};

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "restosprinting.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tessela {

class DataSet;
namespace sql {
class Connection;
}
namespace runs {
class DateEdit;
}

namespace restos {

// The "Impressão" tab of the restos window: the print options of the register — the selection
// ("Tipo"), the order, the scope (consolidated, an entity or a group, with their pickers), the
// resource link or "Nenhuma", and the period of entry 8 — and the buttons "&Layout " and
// "&Imprimir". It reads the list of links from cdsVinculo; codes are typed as digits only.
class RegisterOptions : public QWidget
{
    Q_OBJECT
public:
    RegisterOptions(sql::Connection &conexao, QWidget *parent = nullptr);

    // Refills the "Tipo" list with the eight entries (what showing the form does) and the list of
    // links from cdsVinculo.
    void fillTipos();
    void fillLinks(const DataSet &cdsVinculo);

    // The request the controls describe, the link taken from cdsVinculo.
    RegisterRequest request(const DataSet &cdsVinculo) const;

    // Leaving the group edit: its description, or the picker when no group has that code.
    void groupEditLeft();
    // The pickers; on OK the code and name go to the edit and its label.
    void pickEntity();
    void pickGroup();

    QComboBox *tipo() const { return m_tipo; }
    QRadioButton *nome() const { return m_nome; }
    QRadioButton *numero() const { return m_numero; }
    QRadioButton *consolidado() const { return m_consolidado; }
    QRadioButton *entidade() const { return m_entidade; }
    QRadioButton *grupo() const { return m_grupo; }
    QLineEdit *entityEdit() const { return m_entityEdit; }
    QLabel *entityName() const { return m_entityName; }
    QLineEdit *groupEdit() const { return m_groupEdit; }
    QLabel *groupName() const { return m_groupName; }
    QGroupBox *linkBox() const { return m_linkBox; }
    QComboBox *link() const { return m_link; }
    QCheckBox *nenhuma() const { return m_nenhuma; }
    QGroupBox *periodBox() const { return m_periodBox; }
    runs::DateEdit *de() const { return m_de; }
    runs::DateEdit *ate() const { return m_ate; }
    QPushButton *layoutButton() const { return m_layout; }
    QPushButton *printButton() const { return m_print; }

    // How a picker is shown (exec() by default); tests answer it.
    void setShowPicker(std::function<int(QDialog &)> show) { m_showPicker = std::move(show); }

private:
    void tipoChanged(int index);
    void scopeChanged();

    sql::Connection &m_conexao;
    std::function<int(QDialog &)> m_showPicker;
    QComboBox *m_tipo;
    QRadioButton *m_nome;
    QRadioButton *m_numero;
    QRadioButton *m_consolidado;
    QRadioButton *m_entidade;
    QRadioButton *m_grupo;
    QWidget *m_entityPanel;
    QLineEdit *m_entityEdit;
    QLabel *m_entityName;
    QWidget *m_groupPanel;
    QLineEdit *m_groupEdit;
    QLabel *m_groupName;
    QGroupBox *m_linkBox;
    QComboBox *m_link;
    QCheckBox *m_nenhuma;
    QGroupBox *m_periodBox;
    runs::DateEdit *m_de;
    runs::DateEdit *m_ate;
    QPushButton *m_layout;
    QPushButton *m_print;
};

} // namespace restos
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementrun.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tessela::runs {

class DateEdit;

// "Anexos": where the user picks one of the twenty statements, its scope (the closing's, or one
// he types: consolidated, an entity or a group, with a period) and starts it. Shown as the
// maximised child of the main window's work area; a window, never a place for SQL of its own
// beyond the look-ups of its two code fields.
class TFrmAnexosBal : public QWidget
{
    Q_OBJECT
public:
    using Presenter = StatementRunner::Presenter;

    explicit TFrmAnexosBal(RunServices services, QWidget *parent = nullptr);
    ~TFrmAnexosBal() override;

    StatementRunner &runner() { return m_runner; }
    // How a computed statement is shown: by default its preview, maximised and modal (or the
    // form's own screen). Tests and scripted runs replace it.
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

    // The controls, by their names.
    QCheckBox *CheckFiltro() const { return m_checkFiltro; }
    QCheckBox *CheckDataDiario() const { return m_checkDataDiario; }
    QWidget *OutrosFiltros() const { return m_outrosFiltros; }
    DateEdit *DtIni() const { return m_dtIni; }
    DateEdit *DtFim() const { return m_dtFim; }
    QComboBox *ComboTipo() const { return m_comboTipo; }
    QWidget *PAINELEMPRESA() const { return m_painelEmpresa; }
    QWidget *PAINELGRUPO() const { return m_painelGrupo; }
    QLineEdit *editempresa() const { return m_editEmpresa; }
    QLabel *LABELEMPRESA() const { return m_labelEmpresa; }
    QLineEdit *edgrupo() const { return m_edGrupo; }
    QLabel *LBLGRUPO() const { return m_lblGrupo; }
    QListWidget *CheckAnexos() const { return m_checkAnexos; }
    QPushButton *btnImprimir() const { return m_btnImprimir; }
    QPushButton *btnAssinaturas() const { return m_btnAssinaturas; }

    // A click on a list entry.
    void pickEntry(int index);
    // "Imprimir": runs the highlighted entry.
    RunOutcome Imprimir();
    // "Assinaturas": the signature dialog for the period month and the entity as typed.
    void Assinaturas();
    // The request the controls describe now.
    RunRequest request() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void userFilterSwitched(bool checked);
    void tipoChanged(int index);
    void entityChanged();
    void groupChanged();
    void present(Statement &statement, const RunContext &run);
    void leaveUserFilter();

    RunServices m_services;
    StatementRunner m_runner;
    Presenter m_presenter;
    bool m_lookingUp = false;

    QCheckBox *m_checkFiltro = nullptr;
    QCheckBox *m_checkDataDiario = nullptr;
    QWidget *m_outrosFiltros = nullptr;
    DateEdit *m_dtIni = nullptr;
    DateEdit *m_dtFim = nullptr;
    QComboBox *m_comboTipo = nullptr;
    QWidget *m_painelEmpresa = nullptr;
    QWidget *m_painelGrupo = nullptr;
    QLineEdit *m_editEmpresa = nullptr;
    QToolButton *m_btnEmpresa = nullptr;
    QLabel *m_labelEmpresa = nullptr;
    QLineEdit *m_edGrupo = nullptr;
    QToolButton *m_spGrupo = nullptr;
    QLabel *m_lblGrupo = nullptr;
    QPushButton *m_btnAssinaturas = nullptr;
    QListWidget *m_checkAnexos = nullptr;
    QPushButton *m_btnImprimir = nullptr;
    QPushButton *m_btnFechar = nullptr;
};

} // namespace tessela::runs

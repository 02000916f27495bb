// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "registertemplates.h"
#include "restosprinting.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tessela {

class Interaction;
class Tdm;

namespace templates {
class TdmRelatorios;
}

namespace restos {

class RegisterOptions;
class RestosGrid;
class RestosVinc;

// The restos a pagar window: the summary per entity and link with the computation ("Cálculo/
// Resumo"), the cash sufficiency of one link with inscription and withdrawal by double click
// ("Suficiência/Insuficiência Financ."), the restos inscribed of the link ("Restos à Pagar
// Inscritos") and the print options of the register ("Impressão").
//
// The computation runs on a worker thread while the window keeps painting; its messages are
// shown on the window's thread and its progress fills PROGRESSO. A second start while one runs
// is refused.
class TFrmRestosVinc : public QWidget
{
    Q_OBJECT
public:
    // `relatorios`: the report template module behind the register ("&Layout " opens its manager,
    // and its stored default layout prints); null prints the built-in layout.
    TFrmRestosVinc(Tdm &dm, Interaction &interaction, templates::TdmRelatorios *relatorios,
                   QWidget *parent = nullptr);
    ~TFrmRestosVinc() override;
    // How a report is previewed (a maximised preview window by default).
    void setPreview(std::function<void(report::Report &)> preview);

    // "Apurar Restos à Pagar": starts the computation; false (and a message) when one runs.
    bool startComputation();
    bool isComputing() const { return m_computing; }
    // Choosing a link in "Código Aplicação".
    void chooseLink(int position);
    // Double clicks on the two inscription grids, on their current rows.
    void withdrawRow(int row);
    void inscribeRow(int row);
    // "&Imprimir" of the first tab and of the print options.
    void printSummary();
    void printRegister();

    RestosVinc &restos() { return *m_restos; }
    RestosPrinting &printing() { return *m_printing; }
    QTabWidget *tabs() const { return m_tabs; }
    QProgressBar *progress() const { return m_progress; }
    QComboBox *fonte() const { return m_fonte; }
    QGroupBox *saldoBox() const { return m_saldoBox; }
    QLabel *saldo() const { return m_saldo; }
    QLabel *inscritos() const { return m_inscritos; }
    QLabel *naoInscritos() const { return m_naoInscritos; }
    RestosGrid *summaryGrid() const { return m_summaryGrid; }
    RestosGrid *inscGrid() const { return m_inscGrid; }
    RestosGrid *ninscGrid() const { return m_ninscGrid; }
    RestosGrid *respaGrid() const { return m_respaGrid; }
    QLabel *respaTotal(int line) const { return m_respaTotals[line]; }
    RegisterOptions *options() const { return m_options; }

    QLabel *stage() const { return m_stage; }

Q_SIGNALS:
    void computationFinished(bool ok);
    // A step of the computation shown beside the bar (running: the bar moves meanwhile).
    void stageShown(const QString &text, bool running);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildResumoTab();
    QWidget *buildSuficienciaTab();
    QWidget *buildInscritosTab();
    void tabChanged(int index);
    void computationDone(bool ok);
    void showStage(const QString &text, bool running);
    void attachGrids();
    void detachGrids();
    void refreshLink();
    void refreshRespa();
    void openLists();

    Interaction &m_interaction;
    std::unique_ptr<Interaction> m_workerInteraction; // the worker's messages, shown here
    std::unique_ptr<RestosVinc> m_restos;
    std::unique_ptr<RestosPrinting> m_printing;
    bool m_computing = false;
    bool m_shown = false;
    bool m_linkChosen = false;
    int m_currentTab = 0;

    QTabWidget *m_tabs = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_stage = nullptr;
    QPushButton *m_apurar = nullptr;
    QPushButton *m_sair = nullptr;
    RestosGrid *m_summaryGrid = nullptr;
    QComboBox *m_fonte = nullptr;
    QGroupBox *m_saldoBox = nullptr;
    QLabel *m_saldo = nullptr;
    QLabel *m_inscritos = nullptr;
    QLabel *m_naoInscritos = nullptr;
    RestosGrid *m_inscGrid = nullptr;
    RestosGrid *m_ninscGrid = nullptr;
    QLabel *m_respaFonte = nullptr;
    QLabel *m_respaTotals[3] = {};
    RestosGrid *m_respaGrid = nullptr;
    RegisterOptions *m_options = nullptr;
};

} // namespace restos
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deskrun.h"
#include "publication.h"
#include "yearenddesk.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace tessela {

class Interaction;
class StatementRegistry;
class Tdm;

namespace desk {

// "Fechamento do Exercício": the year-end desk, a work area of the main window. A matrix of
// the statements (rows) by the package's scopes (columns: consolidated, each entity, each group
// and "Finalização"), each cell coloured by its state and saying it in words on hover and to
// screen readers; "Gerar" runs the selected cells on worker threads with a progress bar and
// "Cancelar"; the checks of the selected cell beside it; a double click opens the PDF produced;
// "Publicar", "Verificar PDF…", "Atualizar" and "Imprimir resumo". The window only draws: the
// states, the run and the publication belong to YearEndDesk, DeskRun and publishCells.
class SummaryPreview;

class YearEndDeskWindow : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        Tdm &dm;
        const StatementRegistry &registry;
        Interaction &interaction;
        DeskRun::ModuleOpener openModule; // a data module of its own for each worker
        runs::PublicationSettings publication;
        QString outDir;  // empty: YearEndDesk::defaultOutputFolder
        int workers = 2; // connections at once
    };

    explicit YearEndDeskWindow(Services services, QWidget *parent = nullptr);
    ~YearEndDeskWindow() override;

    YearEndDesk &desk() { return m_desk; }
    DeskRun &run() { return *m_run; }
    QTableWidget *matrix() const { return m_matrix; }
    QTableWidget *checksTable() const { return m_checks; }
    QString progressText() const;
    int progressValue() const;
    int progressMaximum() const;

    // The jobs of the selected cells (a selected row or column selects its cells).
    std::vector<int> selectedJobs() const;
    // Selects the cell of a job alone (-1: none).
    void selectJobs(const std::vector<int> &jobs);

    // The buttons' work.
    bool generate(); // "Gerar"
    void cancel();   // "Cancelar"
    void publish();  // "Publicar"
    void verify();   // "Verificar PDF…"
    void refresh();  // "Atualizar"
    // "Imprimir resumo": the summary's preview, which prints it or saves it with its twins.
    SummaryPreview *printSummary();
    // "Gerar site": the output folder as the static transparency site; false when not written.
    bool writeSite();
    // Opens the PDF of a job in the preview; false when there is none.
    bool openPdf(int job);

    // The colour of a state in the matrix and the legend.
    static QColor colour(CellKind kind);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void fillMatrix();
    void showCell(int job);
    void showChecks();
    void checkActivated(int row, int column);
    void updateProgress();
    void updateButtons();

    Services m_services;
    YearEndDesk m_desk;
    std::unique_ptr<DeskRun> m_run;
    std::vector<DeskCheck> m_shownChecks;

    QTableWidget *m_matrix = nullptr;
    QTableWidget *m_checks = nullptr;
    QLabel *m_checksTitle = nullptr;
    QLabel *m_folder = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_progressText = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_publish = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_summary = nullptr;
    QPushButton *m_site = nullptr;
};

} // namespace desk
} // namespace tessela

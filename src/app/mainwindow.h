// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "consolidation.h"
#include "editorwindow.h"
#include "launch.h"
#include "moduleini.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QWidget;

namespace tessela {

class Interaction;
class StatementRegistry;
class Tdm;
class TFRMAUX;
namespace templates {
class TdmRelatorios;
}

// The module's main window: a maximised multi-document frame with one work area open at a time,
// a header band (exercise and consolidation caption), a side menu, a main menu and a status bar.
// It checks the launch token, reports at start-up how the ledger was closed, and offers the
// services statements call: the caption Tipo, the reserve-commitment clause RD and DATA_FINAL.
class TFrmPrincipalTessela : public QMainWindow
{
    Q_OBJECT

public:
    // What opens a document in the word processor: empty text on success, else the reason.
    using DocumentOpener = std::function<QString(const QString &)>;

    TFrmPrincipalTessela(Tdm &dm, Interaction &interaction, LaunchArguments arguments,
                         ModuleIni moduleIni, QWidget *parent = nullptr);
    ~TFrmPrincipalTessela() override;

    // False when the launch token was wrong: the message was shown and the program must end.
    bool tokenAccepted() const { return m_tokenAccepted; }

    ConsolidationContext &context() { return m_context; }
    ConsolidationScope &scope() { return *m_scope; }
    TFRMAUX *calculando() const { return m_calculando; }
    QString Tipo() const;
    QString RD(const QString &alias = QStringLiteral("T2"));
    QString DATA_FINAL();

    // The five status bar panels' texts (1-based).
    QString statusText(int panel) const;
    QString headerSubtitle() const;

    // Menu actions.
    void Relatorios();
    void RestosaPagar();
    void FechamentoExercicio();
    void Digitacao();
    void setReserveCommitmentsEnter(bool enter);
    bool reserveCommitmentsEnter();
    void openPrintParameters();
    void openCalculator();
    void Sair();

    void setDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }
    // What opens a data module of its own for each worker of the year-end desk ("Gerar" says
    // why it cannot run without one).
    using ModuleOpener = std::function<std::unique_ptr<Tdm>()>;
    void setModuleOpener(ModuleOpener opener) { m_openModule = std::move(opener); }
    // The built-in editor "Digitação" opened when the word processor could not, while it is open.
    EditorWindow *editor() const { return m_editor; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildHeader(QWidget *central);
    void buildMenus();
    void buildStatusBar();
    void displaySteps();
    void notWrittenYet(const QString &area);
    bool closeWorkArea();
    void openEditor(const QString &document);

    Tdm &m_dm;
    Interaction &m_interaction;
    LaunchArguments m_arguments;
    ModuleIni m_moduleIni;
    std::unique_ptr<StatementRegistry> m_statements;        // the statement forms this build has
    std::unique_ptr<templates::TdmRelatorios> m_relatorios; // the report templates module
    ConsolidationContext m_context;
    std::unique_ptr<ConsolidationScope> m_scope;
    DocumentOpener m_openDocument;
    ModuleOpener m_openModule;
    QPointer<EditorWindow> m_editor;
    QSet<QString> m_signaturesAsked; // entities asked about signatures while the program runs
    bool m_tokenAccepted = false;
    bool m_displayed = false;

    QMdiArea *m_mdi = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_tipo = nullptr;
    QLabel *m_panels[5] = {};
    QAction *m_reserveEnter = nullptr;
    QAction *m_reserveLeave = nullptr;
    QAction *m_printer = nullptr;
    TFRMAUX *m_calculando
        = nullptr; // the hidden "Calculando" window statements show while computing
};

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

#include "availablestatements.h"
#include "datamodule.h"
#include "desktop.h"
#include "editorwindow.h"
#include "exerciseyear.h"
#include "interaction.h"
#include "printparams.h"
#include "reportdocument.h"
#include "statementform.h"
#include "tdmrelatorios.h"
#include "templatemanager.h"
#include "tfrmanexosbal.h"
#include "tfrmrestosvinc.h"
#include "usererror.h"
#include "waitwindow.h"
#include "yearenddeskwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tessela {

namespace {

// Turns backslash separators into forward slashes, e.g. "a\b\c" becomes "a/b/c".
QString localPath(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

// The widgets are built before the numbered steps because steps 3 and 5 write to the status panels
// and the subtitle. m_openDocument starts as openInWordProcessor.
TFrmPrincipalTessela::TFrmPrincipalTessela(Tdm &dm, Interaction &interaction,
                                           LaunchArguments arguments, ModuleIni moduleIni,
                                           QWidget *parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_interaction(interaction)
    , m_arguments(std::move(arguments))
    , m_moduleIni(std::move(moduleIni))
    , m_openDocument(openInWordProcessor)
{
    setObjectName(QStringLiteral("FrmPrincipalTessela"));
    setWindowTitle(QStringLiteral("TESSELA..."));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    buildHeader(central);
    buildMenus();
    buildStatusBar();

    // 1. The user filter is off and the codes clear.
    m_context.clear();
    // The exercise year is 0 when tryExerciseYear gives none. Messages of kind Warning show with a
    // warning icon, and every other kind shows as information.
    m_scope = std::make_unique<ConsolidationScope>(
        m_dm.Conexao(), m_context, tryExerciseYear(m_dm.cli()).value_or(0),
        [this](const UserMessage &m) {
            m_interaction.message(messageBox(m.kind == UserMessage::Kind::Warning
                                                 ? MessageIcon::Warning
                                                 : MessageIcon::Information,
                                             m.title, m.text));
        });

    // 2. The launch token.
    if (m_arguments.token != expectedLaunchToken()) {
        m_interaction.error(QStringLiteral("Atenção"), wrongTokenMessage());
        // Leaving here keeps m_tokenAccepted false. showEvent then never runs displaySteps, and
        // the user, client and date panels stay blank.
        return;
    }
    m_tokenAccepted = true;

    // 3. The user.
    m_panels[1]->setText(QStringLiteral("Usuário: ") + m_arguments.user);

    // 4. The caption names the executable's date and version.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    if (exe.exists()) {
        QString version = QCoreApplication::applicationVersion();
        while (version.count(QLatin1Char('.')) < 3)
            version += QStringLiteral(".0");
        setWindowTitle(QStringLiteral("VELQ 8.0 - MODULO TESSELA - Atualizado dia ")
                       + exe.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                       + QStringLiteral(" - Versão: ") + version);
    }

    // 5. The client.
    m_panels[2]->setText(m_dm.cli().CLNT1());
    m_panels[0]->setText(QStringLiteral("Exercício: ") + m_dm.cli().Exercicio());
    m_panels[3]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    m_subtitle->setText(QStringLiteral("Exercício de ") + m_dm.cli().Exercicio());
}

// As children of the MDI area, the work areas would otherwise be deleted only by QWidget's
// destructor, which runs after this class's members are destroyed.
TFrmPrincipalTessela::~TFrmPrincipalTessela()
{
    // The work areas use the consolidation context and scope, which go with this window's members.
    qDeleteAll(m_mdi->subWindowList());
}

// Lays out a coloured header (titles and the Sair button) above a body. The body holds a column of
// menu buttons and the MDI area, which takes all remaining width.
void TFrmPrincipalTessela::buildHeader(QWidget *central)
{
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *header = new QWidget(central);
    header->setObjectName(QStringLiteral("header"));
    // Without autoFillBackground the palette's Window colour is not painted.
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, QColor(0, 64, 96));
    pal.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(pal);
    auto *headerLayout = new QHBoxLayout(header);
    auto *titles = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("TESSELA"), header);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    m_subtitle = new QLabel(header);
    m_subtitle->setObjectName(QStringLiteral("lblsubtitulo"));
    m_tipo = new QLabel(QStringLiteral("Consolidado"), header);
    m_tipo->setObjectName(QStringLiteral("Tipo"));
    titles->addWidget(title);
    titles->addWidget(m_subtitle);
    titles->addWidget(m_tipo);
    headerLayout->addLayout(titles, 1);
    auto *btnFechar = new QPushButton(QStringLiteral("Sair"), header);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, &TFrmPrincipalTessela::Sair);
    headerLayout->addWidget(btnFechar, 0, Qt::AlignTop);
    outer->addWidget(header);

    auto *body = new QHBoxLayout;
    auto *menu = new QGroupBox(QStringLiteral("M E N U"), central);
    menu->setObjectName(QStringLiteral("menuGroup"));
    auto *menuLayout = new QVBoxLayout(menu);
    // Each button gets the same tooltip and a minimum height of 48, and calls its slot on click.
    auto addButton
        = [&](const char *name, const QString &text, void (TFrmPrincipalTessela::*slot)()) {
              auto *b = new QPushButton(text, menu);
              b->setObjectName(QString::fromLatin1(name));
              b->setToolTip(QStringLiteral("Impressão dos Anexos"));
              b->setMinimumHeight(48);
              connect(b, &QPushButton::clicked, this, slot);
              menuLayout->addWidget(b);
          };
    addButton("BTN3", QStringLiteral("Relatórios"), &TFrmPrincipalTessela::Relatorios);
    addButton("BTN4", QStringLiteral("Restos a Pagar"), &TFrmPrincipalTessela::RestosaPagar);
    addButton("BTN5", QStringLiteral("Digitação ..."), &TFrmPrincipalTessela::Digitacao);
    addButton("BTN6", QStringLiteral("Fechamento do Exercício"),
              &TFrmPrincipalTessela::FechamentoExercicio);
    menuLayout->addStretch(1);
    auto *help = new QPushButton(QStringLiteral("Calculadora"), menu);
    help->setObjectName(QStringLiteral("BitHelp"));
    help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(help, &QPushButton::clicked, this, &TFrmPrincipalTessela::openCalculator);
    menuLayout->addWidget(help);
    body->addWidget(menu);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("workArea"));
    body->addWidget(m_mdi, 1);
    outer->addLayout(body, 1);
}

void TFrmPrincipalTessela::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->addAction(QStringLiteral("&Relatórios     "), this, &TFrmPrincipalTessela::Relatorios);
    bar->addAction(QStringLiteral("Restos a &Pagar    "), this,
                   &TFrmPrincipalTessela::RestosaPagar);
    bar->addAction(QStringLiteral("&Digitação     "), this, &TFrmPrincipalTessela::Digitacao);
    bar->addAction(QStringLiteral("&Fechamento do Exercício     "), this,
                   &TFrmPrincipalTessela::FechamentoExercicio);
    QMenu *params = bar->addMenu(QStringLiteral("Parametros"));
    QMenu *reserve = params->addMenu(QStringLiteral("Empenhos de Reserva"));
    // The two items are not in an action group, so nothing unchecks one when the other is chosen.
    // reserveCommitmentsEnter sets both from the data module when the submenu opens and after each
    // choice.
    m_reserveEnter = reserve->addAction(QStringLiteral("Entram nos relatórios"));
    m_reserveLeave = reserve->addAction(QStringLiteral("Não entram nos relatórios"));
    m_reserveEnter->setCheckable(true);
    m_reserveLeave->setCheckable(true);
    // This is only the initial state; the first aboutToShow replaces it with the data module's
    // setting.
    m_reserveEnter->setChecked(true);
    connect(reserve, &QMenu::aboutToShow, this, [this] { reserveCommitmentsEnter(); });
    connect(m_reserveEnter, &QAction::triggered, this,
            [this] { setReserveCommitmentsEnter(true); });
    connect(m_reserveLeave, &QAction::triggered, this,
            [this] { setReserveCommitmentsEnter(false); });
    // Kept so that displaySteps can hide and disable the item.
    m_printer = params->addAction(QStringLiteral("Impressora"), this,
                                  &TFrmPrincipalTessela::openPrintParameters);
}

void TFrmPrincipalTessela::buildStatusBar()
{
    // Panels one to four are centred. The client panel (index 2) gets stretch 2 and the others 1,
    // so it takes the most width.
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        if (i < 4)
            m_panels[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(m_panels[i], i == 2 ? 2 : 1);
    }
    m_panels[4]->setText(QStringLiteral("Vestrani S/C Ltda."));
}

QString TFrmPrincipalTessela::statusText(int panel) const
{
    // panel is one-based, from 1 to 5; other values index outside m_panels.
    return m_panels[panel - 1]->text();
}

QString TFrmPrincipalTessela::headerSubtitle() const
{
    return m_subtitle->text();
}

QString TFrmPrincipalTessela::Tipo() const
{
    return m_tipo->text();
}

QString TFrmPrincipalTessela::RD(const QString &alias)
{
    return m_dm.RD(alias);
}

QString TFrmPrincipalTessela::DATA_FINAL()
{
    // The result depends on the current consolidation context, which Relatorios may change through
    // the user filter.
    return m_dm.DATA_FINAL(m_context);
}

void TFrmPrincipalTessela::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Runs once, at the first show after the token was accepted; later shows, such as a restore
    // from minimized, skip it.
    if (!m_displayed && m_tokenAccepted) {
        m_displayed = true;
        displaySteps();
    }
}

void TFrmPrincipalTessela::displaySteps()
{
    // 1. Printing parameters start off; the printer item is hidden.
    m_moduleIni.writeString(QStringLiteral("PARAMIMP"), QStringLiteral("VER"), QStringLiteral("N"));
    m_moduleIni.writeString(QStringLiteral("PARAMIMPMAT"), QStringLiteral("VER"),
                            QStringLiteral("N"));
    m_printer->setVisible(false);
    m_printer->setEnabled(false);
    // 2. The hidden "Calculando" window.
    if (!m_calculando) {
        m_calculando = new TFRMAUX(this);
        m_calculando->hide();
    }
    // 4. The heading of the FUNDEB deductions: the data module wrote it when it opened the
    // exercise, as it does for every program.
    // 5. How the ledger was closed.
    m_scope->checkClosingAtStartUp();
    m_tipo->setText(m_scope->Tipo());
}

void TFrmPrincipalTessela::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // With the ANEXOS argument, every activation after the first display opens the statements
    // again, closing whatever work area is open. m_displayed keeps this from happening before
    // displaySteps.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_arguments.openAnexos
        && m_displayed)
        Relatorios();
}

void TFrmPrincipalTessela::notWrittenYet(const QString &area)
{
    m_interaction.information(
        QStringLiteral("Atenção"),
        QStringLiteral("A área de trabalho \"") + area
            + QStringLiteral("\" ainda não está disponível nesta versão do Tessela."));
}

bool TFrmPrincipalTessela::closeWorkArea()
{
    // One work area at a time: whichever is open closes, active or not. It may refuse (the restos
    // computation running), and then nothing else opens.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (!sub->close())
            return false;
    return true;
}

void TFrmPrincipalTessela::Relatorios()
{
    if (!closeWorkArea())
        return;
    // The filter is set in the shared context and nothing here turns it off again, so later runs
    // keep it.
    if (m_arguments.openAnexos)
        m_context.userFilter = true;
    // Built once and shared with FechamentoExercicio.
    if (!m_statements) {
        m_statements = std::make_unique<StatementRegistry>();
        runs::registerAvailableStatements(*m_statements);
    }
    // Holds references to the data module, context, scope, interaction, registry and module ini.
    // It also holds the launch user, the reserved user from the installed ini with blanks trimmed,
    // and a callback that updates the Tipo label.
    runs::RunServices services{
        m_dm,
        m_context,
        *m_scope,
        m_interaction,
        *m_statements,
        m_moduleIni,
        {m_arguments.user,
         m_moduleIni
             .readInstalledString(QStringLiteral("TESSELA"), QStringLiteral("USUARIO_RESERVADO"))
             .trimmed(),
         {}},
        [this](const QString &tipo) {
            m_tipo->setText(tipo);
        }};
    auto *anexos = new runs::TFrmAnexosBal(std::move(services));
    // The record of asked signatures belongs to this window and outlives each work area, so every
    // statements window opened in the session uses the same one.
    anexos->runner().shareAskedSignatures(&m_signaturesAsked);
    QMdiSubWindow *sub = m_mdi->addSubWindow(anexos);
    // Deleting on close frees the work area when closeWorkArea or the user closes it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

void TFrmPrincipalTessela::RestosaPagar()
{
    if (!closeWorkArea())
        return;
    if (!m_relatorios) {
        // Created on first use and kept. Each restos window receives only a raw pointer, so this
        // object must outlive them; the destructor's qDeleteAll ensures that.
        m_relatorios = std::make_unique<templates::TdmRelatorios>(
            m_dm, m_interaction,
            templates::TemplateSettings{m_arguments.user,
                                        QStringLiteral("tessela"),
                                        QCoreApplication::applicationVersion(),
                                        {}});
        templates::useManagerWindow(*m_relatorios);
    }
    auto *restos = new restos::TFrmRestosVinc(m_dm, m_interaction, m_relatorios.get());
    QMdiSubWindow *sub = m_mdi->addSubWindow(restos);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

void TFrmPrincipalTessela::FechamentoExercicio()
{
    if (!closeWorkArea())
        return;
    if (!m_statements) {
        m_statements = std::make_unique<StatementRegistry>();
        runs::registerAvailableStatements(*m_statements);
    }
    // With no opener configured, the fallback throws UserError only when generation asks for a
    // connection. When that escapes an event handler, the application shows the message as a
    // warning.
    desk::DeskRun::ModuleOpener open = m_openModule;
    if (!open)
        open = []() -> std::unique_ptr<Tdm> {
            throw UserError(
                QStringLiteral("nenhuma conexão própria para a geração foi configurada"));
        };
    auto *window = new desk::YearEndDeskWindow(
        {m_dm,
         *m_statements,
         m_interaction,
         std::move(open),
         {m_arguments.user,
          m_moduleIni
              .readInstalledString(QStringLiteral("TESSELA"), QStringLiteral("USUARIO_RESERVADO"))
              .trimmed(),
          {}},
         {},
         2});
    // Both the window and its sub-window delete on close, so closing either frees the whole work
    // area.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

void TFrmPrincipalTessela::Digitacao()
{
    // prepareReportDocument receives the system paths with forward slashes.
    const QString document
        = prepareReportDocument(localPath(m_dm.paths().CaminhoSistema(QStringLiteral("D"))),
                                localPath(m_dm.paths().CaminhoSistema(QStringLiteral("TD"))));
    // No word processor known to handle RTF (or none started): the built-in editor, without
    // further ado.
    if (QFile::exists(document) && m_openDocument(document).isEmpty())
        return;
    openEditor(document);
}

void TFrmPrincipalTessela::openEditor(const QString &document)
{
    // There is only one editor; a later request brings it to the front instead of opening another.
    if (m_editor) {
        m_editor->showMaximized();
        m_editor->raise();
        m_editor->activateWindow();
        return;
    }
    m_editor = new EditorWindow(m_interaction, QGuiApplication::applicationDisplayName(), this);
    // Shown as its own top-level window, not inside the MDI area.
    m_editor->setWindowFlag(Qt::Window);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    // A first argument naming an existing file is read first; the report document stays open.
    QStringList documents;
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() > 1)
        documents << arguments.at(1);
    documents << document;
    m_editor->setStartDocuments(documents);
    m_editor->showMaximized();
}

bool TFrmPrincipalTessela::reserveCommitmentsEnter()
{
    // The data module holds the setting, and the menu checks only mirror it.
    const bool enter = m_dm.reserveCommitmentsEnter();
    m_reserveEnter->setChecked(enter);
    m_reserveLeave->setChecked(!enter);
    return enter;
}

void TFrmPrincipalTessela::setReserveCommitmentsEnter(bool enter)
{
    // Re-reading after the write makes the checks show what the data module actually holds.
    m_dm.setReserveCommitmentsEnter(enter);
    reserveCommitmentsEnter();
}

void TFrmPrincipalTessela::openPrintParameters()
{
    // A modal dialog editing the module ini; it returns when closed.
    TfrmParamImp dialog(m_moduleIni, this);
    dialog.exec();
}

void TFrmPrincipalTessela::openCalculator()
{
    const QString failure = startCalculator();
    if (!failure.isEmpty())
        m_interaction.information(QStringLiteral("Atenção"), failure);
}

void TFrmPrincipalTessela::Sair()
{
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    // A visible work area closes first, so with one open the program takes two presses to exit.
    if (active && active->isVisible()) {
        active->close();
        return;
    }
    close();
}

void TFrmPrincipalTessela::closeEvent(QCloseEvent *event)
{
    // The editor goes first, asking about unsaved changes; cancelling keeps the program open.
    if (m_editor && !m_editor->close()) {
        event->ignore();
        return;
    }
    // Freed here, before the base close handling; clearing the pointer prevents a second delete.
    delete m_calculando;
    m_calculando = nullptr;
    QMainWindow::closeEvent(event);
}

} // namespace tessela

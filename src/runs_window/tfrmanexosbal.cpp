// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrmanexosbal.h"

#include "anexos.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dateedit.h"
#include "debtscreen.h"
#include "inifile.h"
#include "interaction.h"
#include "lookups.h"
#include "pickers.h"
#include "statementform.h"
#include "statementpreview.h"
#include "tfdefineassina.h"
#include "waitwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessela::runs {

namespace {

const QColor PaleYellow(255, 255, 225);

} // namespace

// m_services is copied from the argument before m_runner takes it by move. This holds only because
// m_services is declared before m_runner in the header; members are initialised in declaration
// order, so swapping those declarations would copy m_services from a moved-from value.
TFrmAnexosBal::TFrmAnexosBal(RunServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_runner(std::move(services))
{
    setObjectName(QStringLiteral("FrmAnexosBal"));
    setWindowTitle(QStringLiteral("Anexos"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The statement's options are asked here, before its run, with their own words and buttons.
    m_runner.setAskOptions(true);
    // The main window asks for the user's own filter (started with "ANEXOS") by switching it on
    // before the selection opens.
    const bool openWithUserFilter = m_services.context.userFilter;
    buildControls();
    // Imprimir always shows results through m_presenter, so a presenter given to setPresenter
    // takes effect on the next run.
    m_presenter = [this](Statement &statement, const RunContext &run) {
        present(statement, run);
    };

    // Display: the closing clause makes Tipo current; the signature store exists; the
    // place-and-date switch as last used.
    m_services.scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
                                 QString(), QStringLiteral("AND"));
    // The callback is only called when it is set; it receives the Tipo that MontaFiltro has just
    // made current.
    if (m_services.tipoChanged)
        m_services.tipoChanged(m_services.scope.Tipo());
    m_runner.signatures().open();
    if (openWithUserFilter)
        m_checkFiltro->setChecked(true);
    // The place-and-date switch is read from the module ini, section TESSELA, key DATA_DIARIO, and
    // is off when the key is absent.
    m_checkDataDiario->setChecked(m_services.moduleIni.readBool(
        QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"), false));
}

// The window's user filter is cleared again here, so it does not stay in the shared context after
// the window is gone. Repeating it after closeEvent only clears fields that are already empty.
TFrmAnexosBal::~TFrmAnexosBal()
{
    leaveUserFilter();
}

void TFrmAnexosBal::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelTopo"));
    auto *topLayout = new QHBoxLayout(top);
    auto *checks = new QVBoxLayout;
    m_checkFiltro = new QCheckBox(
        QStringLiteral("Especificar Filtro diferente da finalização do diário"), top);
    m_checkFiltro->setObjectName(QStringLiteral("CheckFiltro"));
    m_checkDataDiario
        = new QCheckBox(QStringLiteral("Imprimir Data de Finalização do Diário"), top);
    m_checkDataDiario->setObjectName(QStringLiteral("CheckDataDiario"));
    checks->addWidget(m_checkFiltro);
    checks->addWidget(m_checkDataDiario);
    topLayout->addLayout(checks);

    m_outrosFiltros = new QWidget(top);
    m_outrosFiltros->setObjectName(QStringLiteral("OutrosFiltros"));
    auto *filters = new QHBoxLayout(m_outrosFiltros);
    m_dtIni = new DateEdit(m_outrosFiltros);
    m_dtIni->setObjectName(QStringLiteral("DtIni"));
    m_dtFim = new DateEdit(m_outrosFiltros);
    m_dtFim->setObjectName(QStringLiteral("DtFim"));
    m_comboTipo = new QComboBox(m_outrosFiltros);
    m_comboTipo->setObjectName(QStringLiteral("ComboTipo"));
    m_comboTipo->addItems(
        {QStringLiteral("Consolidado"), QStringLiteral("Entidade"), QStringLiteral("Grupo")});
    filters->addWidget(new QLabel(QStringLiteral("Data Inicial"), m_outrosFiltros));
    filters->addWidget(m_dtIni);
    filters->addWidget(new QLabel(QStringLiteral("Data Final"), m_outrosFiltros));
    filters->addWidget(m_dtFim);
    filters->addWidget(new QLabel(QStringLiteral("Tipo"), m_outrosFiltros));
    filters->addWidget(m_comboTipo);

    m_painelEmpresa = new QWidget(m_outrosFiltros);
    m_painelEmpresa->setObjectName(QStringLiteral("PAINELEMPRESA"));
    auto *entity = new QHBoxLayout(m_painelEmpresa);
    m_editEmpresa = new QLineEdit(m_painelEmpresa);
    m_editEmpresa->setObjectName(QStringLiteral("editempresa"));
    m_btnEmpresa = new QToolButton(m_painelEmpresa);
    m_btnEmpresa->setObjectName(QStringLiteral("spEmpresa"));
    m_btnEmpresa->setText(QStringLiteral("..."));
    m_btnEmpresa->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    m_labelEmpresa = new QLabel(QStringLiteral("???"), m_painelEmpresa);
    m_labelEmpresa->setObjectName(QStringLiteral("LABELEMPRESA"));
    entity->addWidget(new QLabel(QStringLiteral("Entidade"), m_painelEmpresa));
    entity->addWidget(m_editEmpresa);
    entity->addWidget(m_btnEmpresa);
    entity->addWidget(m_labelEmpresa, 1);
    filters->addWidget(m_painelEmpresa, 1);

    m_painelGrupo = new QWidget(m_outrosFiltros);
    m_painelGrupo->setObjectName(QStringLiteral("PAINELGRUPO"));
    auto *group = new QHBoxLayout(m_painelGrupo);
    m_edGrupo = new QLineEdit(m_painelGrupo);
    m_edGrupo->setObjectName(QStringLiteral("edgrupo"));
    m_spGrupo = new QToolButton(m_painelGrupo);
    m_spGrupo->setObjectName(QStringLiteral("spGrupo"));
    m_spGrupo->setText(QStringLiteral("..."));
    m_spGrupo->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    m_lblGrupo = new QLabel(QStringLiteral("???"), m_painelGrupo);
    m_lblGrupo->setObjectName(QStringLiteral("LBLGRUPO"));
    group->addWidget(new QLabel(QStringLiteral("Grupo de Entidade"), m_painelGrupo));
    group->addWidget(m_edGrupo);
    group->addWidget(m_spGrupo);
    group->addWidget(m_lblGrupo, 1);
    filters->addWidget(m_painelGrupo, 1);
    topLayout->addWidget(m_outrosFiltros, 1);

    m_btnAssinaturas = new QPushButton(QStringLiteral("Assinaturas"), top);
    m_btnAssinaturas->setObjectName(QStringLiteral("btnAssinaturas"));
    topLayout->addStretch(0);
    topLayout->addWidget(m_btnAssinaturas, 0, Qt::AlignRight);
    outer->addWidget(top);

    m_checkAnexos = new QListWidget(this);
    m_checkAnexos->setObjectName(QStringLiteral("CheckAnexos"));
    QPalette pal = m_checkAnexos->palette();
    pal.setColor(QPalette::Base, PaleYellow);
    m_checkAnexos->setPalette(pal);
    // There is one item per statement, in entryCount order. The row number is the entry index used
    // by pickEntry, request and the dependsOnClosing checks, so the items must not be sorted or
    // reordered.
    for (int i = 0; i < entryCount(); ++i) {
        auto *item = new QListWidgetItem(entryText(i), m_checkAnexos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                       | Qt::ItemIsUserTristate);
        item->setCheckState(Qt::Unchecked);
    }
    outer->addWidget(m_checkAnexos, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    m_btnImprimir->setEnabled(false); // until an entry is picked
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("RzBitBtn1"));
    buttons->addWidget(m_btnImprimir);
    buttons->addWidget(m_btnFechar);
    outer->addLayout(buttons);

    // All filter controls start hidden. userFilterSwitched shows OutrosFiltros, and tipoChanged
    // shows the entity panel for index 1 or the group panel for index 2.
    m_outrosFiltros->setVisible(false);
    m_painelEmpresa->setVisible(false);
    m_painelGrupo->setVisible(false);

    connect(m_checkFiltro, &QCheckBox::toggled, this, &TFrmAnexosBal::userFilterSwitched);
    // The combo indices are 0 Consolidado, 1 Entidade and 2 Grupo. tipoChanged and the ScopeKind
    // cast in request both depend on this order.
    connect(m_comboTipo, &QComboBox::currentIndexChanged, this, &TFrmAnexosBal::tipoChanged);
    // Each code field runs its look-up both on every text change and when editing finishes.
    connect(m_editEmpresa, &QLineEdit::textChanged, this, &TFrmAnexosBal::entityChanged);
    connect(m_editEmpresa, &QLineEdit::editingFinished, this, &TFrmAnexosBal::entityChanged);
    connect(m_edGrupo, &QLineEdit::textChanged, this, &TFrmAnexosBal::groupChanged);
    connect(m_edGrupo, &QLineEdit::editingFinished, this, &TFrmAnexosBal::groupChanged);
    // m_lookingUp is raised around the two setText calls, so entityChanged returns at once instead
    // of querying again or reopening this picker. The context code is then taken from the picked
    // code.
    connect(m_btnEmpresa, &QToolButton::clicked, this, [this] {
        TFrmPesquisaEmpresa picker(m_services.dm.Conexao(), this);
        if (picker.exec() == QDialog::Accepted) {
            const Picked p = pickedRow(picker.cdsEntidade(), QStringLiteral("EMPRESA"),
                                       QStringLiteral("NOME"));
            m_lookingUp = true;
            m_editEmpresa->setText(p.code);
            m_labelEmpresa->setText(p.name);
            m_lookingUp = false;
            m_services.context.entityCode = codeFromText(p.code);
        }
    });
    connect(m_spGrupo, &QToolButton::clicked, this, [this] {
        TFLocalizaEmpGrupo picker(m_services.dm.Conexao(), this);
        if (picker.exec() == QDialog::Accepted) {
            const Picked p = pickedRow(picker.cdsLocGrupo(), QStringLiteral("GRUPO"),
                                       QStringLiteral("DESCRICAO"));
            m_lookingUp = true;
            m_edGrupo->setText(p.code);
            m_lblGrupo->setText(p.name);
            m_lookingUp = false;
            m_services.context.groupCode = codeFromText(p.code);
        }
    });
    // A click selects exactly one entry. pickEntry then sets every item's mark and the state of
    // Imprimir from that selection.
    connect(m_checkAnexos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pickEntry(m_checkAnexos->row(item)); });
    connect(m_btnAssinaturas, &QPushButton::clicked, this, &TFrmAnexosBal::Assinaturas);
    connect(m_btnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    // When the form is hosted in an MDI sub-window, that sub-window is closed so its frame goes
    // too; otherwise the widget closes itself.
    connect(m_btnFechar, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    // The four fields are watched by eventFilter, so Return, Enter and Down move to the next field
    // and Up moves to the previous one.
    for (QWidget *w :
         {static_cast<QWidget *>(m_dtIni->lineEdit()), static_cast<QWidget *>(m_dtFim->lineEdit()),
          static_cast<QWidget *>(m_editEmpresa), static_cast<QWidget *>(m_edGrupo)})
        w->installEventFilter(this);
}

void TFrmAnexosBal::userFilterSwitched(bool checked)
{
    // The whole scope and both date fields are reset whether the switch goes on or off, so either
    // direction starts from an empty scope. userFilter is set again only when the switch is
    // checked.
    ConsolidationContext &context = m_services.context;
    context.userFilter = false;
    context.entityCode.clear();
    context.groupCode.clear();
    context.startDate.clear();
    context.endDate.clear();
    m_dtIni->clear();
    m_dtFim->clear();
    m_outrosFiltros->setVisible(checked);
    if (checked)
        context.userFilter = true;
    // Only entries that depend on the closing change. Under the user filter they get the
    // user-filter text and lose their user-checkable flag; otherwise they get their closing text
    // back and become checkable again.
    for (int i = 0; i < entryCount(); ++i) {
        if (!dependsOnClosing(i))
            continue;
        QListWidgetItem *item = m_checkAnexos->item(i);
        // Disabled as a check list disables an item: its mark cannot be set by the user, it
        // shows greyed, and a click still selects it (and is refused).
        item->setText(checked ? entryTextWithUserFilter() : entryTextWithClosing(i));
        item->setFlags(checked ? item->flags() & ~Qt::ItemIsUserCheckable
                               : item->flags() | Qt::ItemIsUserCheckable);
        item->setForeground(checked ? palette().color(QPalette::Disabled, QPalette::Text)
                                    : palette().color(QPalette::Active, QPalette::Text));
    }
}

// Both codes are cleared, and then only the code of the panel now shown is read back, so the
// context holds at most one of them. For example, index 2 with edgrupo holding "12" sets groupCode
// to codeFromText("12") and leaves entityCode empty; index 0 leaves both empty.
void TFrmAnexosBal::tipoChanged(int index)
{
    m_services.context.entityCode.clear();
    m_services.context.groupCode.clear();
    m_painelEmpresa->setVisible(index == 1);
    m_painelGrupo->setVisible(index == 2);
    if (index == 1)
        m_services.context.entityCode = codeFromText(m_editEmpresa->text());
    else if (index == 2)
        m_services.context.groupCode = codeFromText(m_edGrupo->text());
}

// Empty text clears the label and the code. Otherwise the code is stored in the context even if it
// is unknown. A known code shows its name; an unknown code clears the label and opens the picker,
// with m_lookingUp held so the picker's own setText does not re-enter this method.
void TFrmAnexosBal::entityChanged()
{
    if (m_lookingUp)
        return;
    const QString text = m_editEmpresa->text();
    if (text.isEmpty()) {
        m_labelEmpresa->clear();
        m_services.context.entityCode.clear();
        return;
    }
    const QString code = codeFromText(text);
    m_services.context.entityCode = code;
    if (const std::optional<QString> name = entityName(m_services.dm.Conexao(), code)) {
        m_labelEmpresa->setText(*name);
        return;
    }
    m_labelEmpresa->clear();
    m_lookingUp = true;
    m_btnEmpresa->click();
    m_lookingUp = false;
}

// Works the same way as entityChanged, but for the group field, its description look-up and its
// picker.
void TFrmAnexosBal::groupChanged()
{
    if (m_lookingUp)
        return;
    const QString text = m_edGrupo->text();
    if (text.isEmpty()) {
        m_lblGrupo->clear();
        m_services.context.groupCode.clear();
        return;
    }
    const QString code = codeFromText(text);
    m_services.context.groupCode = code;
    if (const std::optional<QString> description
        = groupDescription(m_services.dm.Conexao(), code)) {
        m_lblGrupo->setText(*description);
        return;
    }
    m_lblGrupo->clear();
    m_lookingUp = true;
    m_spGrupo->click();
    m_lookingUp = false;
}

// Returning true consumes the navigation keys, so the watched line edit never receives them. All
// other events go to the base filter.
bool TFrmAnexosBal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// An index outside the list is ignored. setCurrentRow selects the row, and every mark is then
// rewritten from the selection state, so with the list's default single selection only the picked
// entry ends up checked.
void TFrmAnexosBal::pickEntry(int index)
{
    if (index < 0 || index >= entryCount())
        return;
    m_checkAnexos->setCurrentRow(index);
    for (int i = 0; i < entryCount(); ++i)
        m_checkAnexos->item(i)->setCheckState(m_checkAnexos->item(i)->isSelected() ? Qt::Checked
                                                                                   : Qt::Unchecked);
    m_btnImprimir->setEnabled(true);
    // Imprimir has already been enabled above. For an entry that depends on the closing it is
    // disabled again, with a message, when the user filter is on or when the ledger holds fewer
    // than MinimumLedgerRows rows.
    if (!dependsOnClosing(index))
        return;
    if (m_checkFiltro->isChecked()) {
        m_services.interaction.warning(QStringLiteral("Atenção"),
                                       StatementRunner::closingOnlyText());
        m_btnImprimir->setEnabled(false);
    } else if (ledgerRows(m_services.dm.Conexao()) < MinimumLedgerRows) {
        m_services.interaction.information(
            QStringLiteral("<<ATENÇÃO>>"),
            QStringLiteral("Primeiramente faça os lançamento do Diario Razão!!!"));
        m_btnImprimir->setEnabled(false);
    }
}

// The request is a snapshot of the controls. The dates and codes are passed as raw text, and tipo
// is the combo index cast to ScopeKind.
RunRequest TFrmAnexosBal::request() const
{
    RunRequest r;
    r.entry = m_checkAnexos->currentRow();
    r.userFilter = m_checkFiltro->isChecked();
    r.tipo = ScopeKind(m_comboTipo->currentIndex());
    r.entityText = m_editEmpresa->text();
    r.groupText = m_edGrupo->text();
    r.startText = m_dtIni->text();
    r.endText = m_dtFim->text();
    r.dataDiario = m_checkDataDiario->isChecked();
    return r;
}

// The wait window is created only when the runner calls the last callback. It is reset just before
// presenting, so it does not cover the preview. Because wait is local, it is destroyed when
// Imprimir returns on any outcome.
RunOutcome TFrmAnexosBal::Imprimir()
{
    std::unique_ptr<TfrmAguardeVista> wait;
    const RunOutcome outcome = m_runner.run(
        request(),
        [this, &wait](Statement &statement, const RunContext &run) {
            wait.reset();
            m_presenter(statement, run);
        },
        true,
        [&wait] {
            wait = std::make_unique<TfrmAguardeVista>();
            wait->show();
        });
    // A missing entity sends focus to its field; an outcome asking for signatures opens the
    // signature dialog straight away.
    if (outcome == RunOutcome::EntityMissing)
        m_editEmpresa->setFocus();
    else if (outcome == RunOutcome::DefineSignatures)
        Assinaturas();
    return outcome;
}

void TFrmAnexosBal::Assinaturas()
{
    // mid(3, 2) takes characters 3 and 4 of the start date text, which is the month in a
    // "dd/mm/yyyy" text. An empty date gives an empty month.
    TFDefineAssina dialog(m_services.dm.Conexao(), m_runner.signatures(), m_services.interaction,
                          m_editEmpresa->text(), m_dtIni->text().mid(3, 2), this);
    dialog.exec();
}

void TFrmAnexosBal::present(Statement &statement, const RunContext &run)
{
    // The preview is shown only when debt::showOwnScreen returns false for the statement.
    if (!debt::showOwnScreen(statement, this))
        showStatementPreview(this, statement, m_services.dm.Conexao().params(),
                             m_services.interaction,
                             twinHeader(statement, fileCode(run.entry), run));
}

// Only the flag and the two codes are cleared; the context's dates are left as they are.
void TFrmAnexosBal::leaveUserFilter()
{
    m_services.context.userFilter = false;
    m_services.context.entityCode.clear();
    m_services.context.groupCode.clear();
}

void TFrmAnexosBal::closeEvent(QCloseEvent *event)
{
    leaveUserFilter();
    QWidget::closeEvent(event);
}

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrmrestosvinc.h"

#include "datamodule.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "interaction.h"
#include "linkview.h"
#include "registeroptions.h"
#include "report.h"
#include "restosgrid.h"
#include "restosvinc.h"
#include "statementpreview.h"
#include "tdmrelatorios.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

namespace tessela::restos {

namespace {

// The worker's dialogs, shown on the window's thread while the worker waits for the answer.
class WindowThreadInteraction : public Interaction
{
public:
    // Keeps a reference to the dialog target and the object whose thread must run the dialogs. The
    // window passes itself as that object, so calls through this wrapper are only valid while the
    // window exists.
    WindowThreadInteraction(Interaction &target, QObject *context)
        : m_target(target)
        , m_context(context)
    {}

    DialogButton message(const MessageRequest &r) override
    {
        // Each override forwards its request unchanged to the target. Only the thread that runs it
        // changes.
        return onWindowThread([&] { return m_target.message(r); });
    }
    std::optional<QString> input(const QString &t, const QString &p, const QString &d) override
    {
        return onWindowThread([&] { return m_target.input(t, p, d); });
    }
    QString openFile(const FileRequest &r) override
    {
        return onWindowThread([&] { return m_target.openFile(r); });
    }
    QString saveFile(const FileRequest &r) override
    {
        return onWindowThread([&] { return m_target.saveFile(r); });
    }
    int chooseRow(const ListRequest &r) override
    {
        return onWindowThread([&] { return m_target.chooseRow(r); });
    }

private:
    // On the context's own thread the call runs directly, because a BlockingQueuedConnection to
    // the current thread would deadlock. From any other thread, the lambda is queued to the
    // context's event loop and the caller blocks until it has run. That is why capturing f and
    // result by reference is sound here.
    template <typename F>
    auto onWindowThread(F f) -> decltype(f())
    {
        if (QThread::currentThread() == m_context->thread())
            return f();
        // The result type must be default-constructible and assignable. The queued lambda assigns
        // it while the calling thread waits.
        decltype(f()) result{};
        QMetaObject::invokeMethod(
            m_context, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }

    // A reference, not owned: the target must outlive this wrapper.
    Interaction &m_target;
    QObject *m_context;
};

// A caption strip set above a grid section: centred, bold, white on a solid fill.
// setAutoFillBackground keeps that fill painted behind the label.
QLabel *band(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: rgb(51, 98, 115); color: white; "
                                        "font-weight: bold; padding: 2px"));
    return label;
}

// A bold, right-aligned label for a total. The link name in buildInscritosTab reuses it and
// switches to left alignment.
QLabel *boldValue(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A field of the dataset's current record with its display format; empty when it has none.
QString shown(const DataSet &ds, const char *field)
{
    const int f = ds.indexOf(QLatin1String(field));
    // Both an empty dataset and a field the dataset lacks give "0,00", so a total label is never
    // left blank.
    if (ds.isEmpty() || f < 0)
        return QStringLiteral("0,00");
    // Formats the value the same way the grids do, taken from the dataset's current record
    // (recNo).
    return DataSetModel::displayText(ds, f, ds.recNo());
}

// The report in a maximised preview at the page's width, modal over the window, proposing the
// name the batch gives the same report.
void previewModal(QWidget *parent, const report::Report &report)
{
    runs::PreviewSettings settings;
    // The layout named "RESUMO" is proposed as "restos_resumo". Every other layout is proposed as
    // "restos_registro".
    settings.documentName = report.layout().name == QLatin1String("RESUMO")
                                ? QStringLiteral("restos_resumo")
                                : QStringLiteral("restos_registro");
    runs::showPreview(parent, report, settings);
}

// Columns shared by the three list grids. The sufficiency grids put INSCRITO in front, and two of
// the grids append the functional programme and the entity.
const QList<GridColumn> ListColumns{
    {QStringLiteral("NEMPG"), QStringLiteral("Nº EMPENHO")},
    {QStringLiteral("DATAE"), QStringLiteral("DATA")},
    {QStringLiteral("TPEM"), QStringLiteral("TIPO")},
    {QStringLiteral("NOME"), QStringLiteral("CREDOR")},
    {QStringLiteral("CATEC"), QStringLiteral("CAT. ECONÔMICA")},
    {QStringLiteral("APAGAR"), QStringLiteral("A PAGAR")},
    {QStringLiteral("PROCESSADO"), QStringLiteral("PROCESSADO")},
    {QStringLiteral("NPROCESSADO"), QStringLiteral("N PROCESSADO")}};

} // namespace

TFrmRestosVinc::TFrmRestosVinc(Tdm &dm, Interaction &interaction,
                               templates::TdmRelatorios *relatorios, QWidget *parent)
    : QWidget(parent)
    , m_interaction(interaction)
    , m_workerInteraction(std::make_unique<WindowThreadInteraction>(interaction, this))
{
    setObjectName(QStringLiteral("FrmRestosVinc"));
    setWindowTitle(QStringLiteral("Restos a Pagar"));
    // Called from the worker thread. invokeMethod with m_progress as context queues setValue onto
    // the bar's thread. m_progress is still null at this point; the lambda reads it only when
    // called, after buildResumoTab has created the bar.
    m_restos = std::make_unique<RestosVinc>(dm, *m_workerInteraction, [this](int percent) {
        QMetaObject::invokeMethod(m_progress, [this, percent] { m_progress->setValue(percent); });
    });
    // The step under way beside the bar; while one long statement runs the bar keeps moving.
    m_restos->setStage([this](const QString &text, bool running) {
        // Also called from the worker. Queuing with the window as context makes showStage run on
        // the window's thread.
        QMetaObject::invokeMethod(this, [this, text, running] { showStage(text, running); });
    });
    // Printing receives the plain interaction because it runs from button clicks on the window's
    // thread, not from the worker.
    m_printing = std::make_unique<RestosPrinting>(dm, interaction);
    // The default preview. A later setPreview call replaces it.
    m_printing->setPreview([this](report::Report &r) { previewModal(this, r); });
    if (relatorios)
        m_printing->setLayouts(registerLayouts(*relatorios));

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("   RESTOS À PAGAR"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    m_tabs = new QTabWidget(this);
    // The tab order fixes the indices the rest of the class relies on: 0 is the summary, 1
    // sufficiency, 2 the inscribed list and 3 printing. tabChanged and the enable and disable
    // loops use these numbers.
    m_tabs->addTab(buildResumoTab(), QStringLiteral("Cálculo/Resumo"));
    m_tabs->addTab(buildSuficienciaTab(), QStringLiteral("Suficiência/Insuficiência Financ."));
    m_tabs->addTab(buildInscritosTab(), QStringLiteral("Restos à Pagar Inscritos"));
    m_options = new RegisterOptions(dm.Conexao(), m_tabs);
    m_tabs->addTab(m_options, QStringLiteral("Impressão"));
    layout->addWidget(m_tabs, 1);
    // Connected only after every tab is added, so the currentChanged emitted by the first addTab
    // never reaches tabChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFrmRestosVinc::tabChanged);
    connect(m_options->printButton(), &QPushButton::clicked, this, &TFrmRestosVinc::printRegister);
    connect(m_options->layoutButton(), &QPushButton::clicked, this, [this] {
        // When the manager cannot open, the user is told the register will print with the default
        // layout.
        if (!m_printing->openLayoutManager())
            m_interaction.information(
                QStringLiteral("Atenção"),
                QStringLiteral("O gerenciador de relatórios não está "
                               "disponível: o registro usa o layout padrão."));
    });
    // The print options are filled here and again on the first show.
    m_options->fillTipos();
}

// Waits for a running computation before anything is destroyed. Processing events lets the
// worker's blocking dialog requests and its queued finished handler run; that handler,
// computationDone, is what clears m_computing.
TFrmRestosVinc::~TFrmRestosVinc()
{
    // A computation still running finishes first (its dialogs are answered here meanwhile).
    while (m_computing)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The grids are child widgets, so they outlive the member m_restos whose datasets they show.
    // Detaching them here stops them reading those datasets after they are freed.
    detachGrids();
}

QWidget *TFrmRestosVinc::buildResumoTab()
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    auto *imprimir = new QPushButton(QStringLiteral("&Imprimir"), page);
    imprimir->setObjectName(QStringLiteral("btnImprimirResumo"));
    auto *top = new QHBoxLayout;
    top->addWidget(imprimir);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(
        band(QStringLiteral("RESUMO DOS RESTOS À PAGAR POR CÓDIGO DE APLICAÇÃO (VÍNCULO)"), page));
    // Each column is bound by field name to a field of CDSVINCULOS, which attachGrids connects.
    m_summaryGrid = new RestosGrid(
        {{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")},
         {QStringLiteral("VINGRUPO"), QStringLiteral("GRUPO")},
         {QStringLiteral("VINCODIGO"), QStringLiteral("VÍNCULO")},
         {QStringLiteral("CA"), QStringLiteral("CÓDIGO DE APLICAÇÃO")},
         {QStringLiteral("DISPONIVEL"), QStringLiteral("DISPONIVEL C/C")},
         {QStringLiteral("RP_ANT_PROC"), QStringLiteral("RP ANT. PROCESSADO")},
         {QStringLiteral("RP_ANT_NPROC"), QStringLiteral("RP ANT. NÃO PROCES.")},
         {QStringLiteral("RP_INSC_PROC"), QStringLiteral("RP INSCR. PROCESSADO")},
         {QStringLiteral("RP_INSC_NPROC"), QStringLiteral("RP INSCR. NÃO PROCES.")},
         {QStringLiteral("SALDO_FINAL"), QStringLiteral("SUFIC./INSUF.")},
         {QStringLiteral("APAGAR"), QStringLiteral("TOTAL A PAGAR")}},
        page);
    layout->addWidget(m_summaryGrid, 1);
    auto *bottom = new QHBoxLayout;
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("PROGRESSO"));
    // Percent from 0 to 100. showStage switches to a 0..0 range, which QProgressBar shows as a
    // busy indicator.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_stage = new QLabel(page);
    m_stage->setObjectName(QStringLiteral("lblPasso"));
    m_apurar = new QPushButton(QStringLiteral("Apurar Restos à Pagar"), page);
    m_apurar->setObjectName(QStringLiteral("BitBtn1"));
    m_sair = new QPushButton(QStringLiteral("Sair (Esc)"), page);
    bottom->addWidget(m_stage, 1);
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_apurar);
    bottom->addWidget(m_sair);
    layout->addLayout(bottom);
    connect(imprimir, &QPushButton::clicked, this, &TFrmRestosVinc::printSummary);
    connect(m_apurar, &QPushButton::clicked, this, &TFrmRestosVinc::startComputation);
    connect(m_sair, &QPushButton::clicked, this, &TFrmRestosVinc::close);
    // Esc and "Sair" both go through close(), so closeEvent can refuse while the computation runs.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TFrmRestosVinc::close);
    return page;
}

QWidget *TFrmRestosVinc::buildSuficienciaTab()
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    auto *fonteBox = new QGroupBox(QStringLiteral("Código Aplicação"), page);
    m_fonte = new QComboBox(fonteBox);
    m_fonte->setObjectName(QStringLiteral("cbFonte"));
    QFont bold = m_fonte->font();
    bold.setBold(true);
    m_fonte->setFont(bold);
    (new QVBoxLayout(fonteBox))->addWidget(m_fonte);
    m_saldoBox = new QGroupBox(QStringLiteral("TÍTULO DO SALDO"), page);
    m_saldo = boldValue(m_saldoBox);
    (new QVBoxLayout(m_saldoBox))->addWidget(m_saldo);
    top->addWidget(fonteBox, 2);
    top->addWidget(m_saldoBox, 1);
    layout->addLayout(top);
    // activated fires only on a user's choice. The programmatic index changes in openLists and
    // chooseLink therefore never re-enter chooseLink.
    connect(m_fonte, &QComboBox::activated, this, &TFrmRestosVinc::chooseLink);

    layout->addWidget(
        band(QStringLiteral("RESTOS À PAGAR NÃO PROCESSADOS INSCRITOS POR SUFICIÊNCIA FINANCEIRA"),
             page));
    // INSCRITO comes first, then the shared columns, then programme and entity. The not-inscribed
    // grid below has no programme or entity columns.
    QList<GridColumn> insc{{QStringLiteral("INSC"), QStringLiteral("INSCRITO")}};
    insc += ListColumns;
    insc << GridColumn{QStringLiteral("CFPRO"), QStringLiteral("FUNCIONAL PROGRAMÁTICA")}
         << GridColumn{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")};
    m_inscGrid = new RestosGrid(insc, page);
    m_inscGrid->setToolTip(
        QStringLiteral("Duplo Click para Desmarcar a Inscrição em Restos a Pagar"));
    layout->addWidget(m_inscGrid, 1);
    auto *line1 = new QHBoxLayout;
    line1->addWidget(new QLabel(
        QStringLiteral(
            "TOTAL  INSCRIÇÃO EM RESTOS À PAGAR NÃO PROCESSADOS ---------------------------->"),
        page));
    m_inscritos = boldValue(page);
    line1->addWidget(m_inscritos);
    layout->addLayout(line1);

    layout->addWidget(band(
        QStringLiteral("RESTOS À PAGAR NÃO PROCESSADOS NÃO INSCRITOS POR INSUFICIÊNCIA FINANCEIRA"),
        page));
    QList<GridColumn> ninsc{{QStringLiteral("INSC"), QStringLiteral("INSCRITO")}};
    ninsc += ListColumns;
    m_ninscGrid = new RestosGrid(ninsc, page);
    m_ninscGrid->setToolTip(QStringLiteral("Duplo Click para  Inscrever em Restos a Pagar"));
    layout->addWidget(m_ninscGrid, 1);
    auto *line2 = new QHBoxLayout;
    line2->addWidget(new QLabel(
        QStringLiteral("TOTAL NÃO INSCRITOS EM RESTOS À PAGAR POR INSUFICIÊNCIA FINANCEIRA ----->"),
        page));
    m_naoInscritos = boldValue(page);
    line2->addWidget(m_naoInscritos);
    layout->addLayout(line2);

    // The view's row number is passed on. withdrawRow and inscribeRow move the dataset to that row
    // before acting.
    connect(m_inscGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { withdrawRow(i.row()); });
    connect(m_ninscGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { inscribeRow(i.row()); });
    return page;
}

QWidget *TFrmRestosVinc::buildInscritosTab()
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Fonte de Recurso"), page));
    m_respaFonte = boldValue(page);
    // Overrides boldValue's right alignment, since this label shows a name rather than an amount.
    m_respaFonte->setAlignment(Qt::AlignLeft);
    layout->addWidget(m_respaFonte);
    auto *rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    layout->addWidget(rule);
    layout->addWidget(new QLabel(QStringLiteral("Restos a Pagar Processados"), page));
    const char *captions[] = {"Do Exercício", "De Exercícios Anteriores",
                              "Inscrição em Restos a Pagar Não Processados"};
    // Each caption is padded with dashes up to 60 minus its UTF-8 byte count, then ends in ">".
    // qstrlen counts bytes, not characters. For example, "Do Exercício" is 12 characters but 13
    // bytes, so it gets 47 dashes.
    for (int i = 0; i < 3; ++i) {
        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(QString::fromUtf8(captions[i]) + QStringLiteral(" ")
                                       + QString(60 - int(qstrlen(captions[i])), QLatin1Char('-'))
                                       + QStringLiteral(">"),
                                   page));
        // The index order matches the captions, and refreshRespa fills the labels in the same
        // order.
        m_respaTotals[i] = boldValue(page);
        line->addWidget(m_respaTotals[i]);
        layout->addLayout(line);
    }
    layout->addWidget(band(QStringLiteral("RESTOS À PAGAR INSCRITOS"), page));
    QList<GridColumn> columns = ListColumns;
    columns << GridColumn{QStringLiteral("CFPRO"), QStringLiteral("FUNCIONAL PROGRAMÁTICA")}
            << GridColumn{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")};
    m_respaGrid = new RestosGrid(columns, page);
    layout->addWidget(m_respaGrid, 1);
    connect(m_respaGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) {
                // A column with no field behind it is ignored. Any other header click sorts the
                // list by that column.
                const QString field = m_respaGrid->fieldAt(column);
                if (field.isEmpty())
                    return;
                DataSet &respa = m_restos->cdsRespa();
                // Any earlier ordering is dropped, so only one INDICE index exists at a time.
                // refreshRespa then reopens the list and reattaches the grid so the new order
                // shows.
                respa.clearIndexes();
                respa.addIndex(QStringLiteral("INDICE"), field);
                respa.setIndexName(QStringLiteral("INDICE"));
                refreshRespa();
            });
    return page;
}

void TFrmRestosVinc::setPreview(std::function<void(report::Report &)> preview)
{
    // Replaces the maximised modal preview installed by the constructor.
    m_printing->setPreview(std::move(preview));
}

void TFrmRestosVinc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs only on the first show. Showing the window again after hiding it keeps what is already
    // on screen.
    if (m_shown)
        return;
    m_shown = true;
    // The print options' list, the links when FRESPA has rows, the first tab and the summary.
    m_options->fillTipos();
    // A failure to open the links is swallowed. The window still opens with empty lists, and a
    // computation fills them later.
    try {
        if (m_restos->frespaHasRows())
            m_restos->openFonte();
    } catch (const std::exception &) {
        // The lists stay empty: the computation fills them.
    }
    openLists();
    m_tabs->setCurrentIndex(0);
    // The summary is recomputed before the grids attach, so they start out showing current
    // figures.
    m_restos->recomputeSummary();
    attachGrids();
}

void TFrmRestosVinc::closeEvent(QCloseEvent *event)
{
    // Refusing to close keeps the window, and the m_restos the worker is using, alive until the
    // run ends.
    if (m_computing) {
        m_interaction.information(QStringLiteral("Atenção"),
                                  QStringLiteral("Aguarde o fim da apuração dos restos a pagar."));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TFrmRestosVinc::startComputation()
{
    if (m_computing) {
        m_interaction.information(
            QStringLiteral("Atenção"),
            QStringLiteral("A apuração dos restos a pagar já está em andamento."));
        return false;
    }
    // Set before the thread starts. A second click, a close and the destructor all rely on this
    // flag.
    m_computing = true;
    // The lists are rebuilt after the run, so a link must be chosen again before leaving the
    // sufficiency tab.
    m_linkChosen = false;
    // The grids let go of the datasets while the worker rewrites them. Tabs 1 to 3 are disabled,
    // and tab 0 stays usable so the bar and stage remain visible.
    detachGrids();
    for (int i = 1; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->setEnabled(false);
    m_progress->setValue(0);
    // Shared between the thread's lambda and the finished handler so it lives as long as whichever
    // of the two ends last. The handler reads it only after the thread has finished.
    auto ok = std::make_shared<bool>(false);
    QThread *worker = QThread::create([this, ok] { *ok = m_restos->apurar(); });
    // finished is emitted from the worker's thread. With the window as context, the handler runs
    // queued on the window's thread.
    connect(worker, &QThread::finished, this, [this, worker, ok] {
        // The QThread object is deleted later from the event loop, not inside its own signal
        // handler.
        worker->deleteLater();
        computationDone(*ok);
    });
    worker->start();
    return true;
}

void TFrmRestosVinc::showStage(const QString &text, bool running)
{
    const int value = m_progress->value();
    // running uses range 0..0, which shows the busy animation while a long statement gives no
    // percentages.
    m_progress->setRange(0, running ? 0 : 100);
    if (!running)
        m_progress->setValue(std::max(0, value));
    m_stage->setText(text);
    // Passes the same step to anyone outside the window that listens.
    Q_EMIT stageShown(text, running);
}

void TFrmRestosVinc::computationDone(bool ok)
{
    // Cleared first, so the window may close again and the destructor's wait loop ends.
    m_computing = false;
    m_progress->setRange(0, 100);
    for (int i = 1; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->setEnabled(true);
    m_progress->setValue(0);
    // The lists are rebuilt from the new datasets before the grids reattach. This runs on failure
    // too, and ok reports which case it was.
    openLists();
    attachGrids();
    Q_EMIT computationFinished(ok);
}

void TFrmRestosVinc::openLists()
{
    // Blocking keeps the rebuild of the list from emitting the combo's signals.
    const QSignalBlocker blocker(m_fonte);
    m_fonte->clear();
    const DataSet &fonte = m_restos->cdsFonte();
    // Item i is record i of cdsFonte, and chooseLink relies on that match between position and
    // record.
    for (int i = 0; i < fonte.recordCount(); ++i)
        m_fonte->addItem(fonte.recordAt(i).value(QStringLiteral("FONTE")).toString());
    // No link is selected after a rebuild, so the user has to choose one.
    m_fonte->setCurrentIndex(-1);
    m_options->fillLinks(m_restos->cdsVinculo());
    refreshLink();
}

void TFrmRestosVinc::attachGrids()
{
    // The link's two datasets depend on the chosen link, so every change of link or inscription
    // reattaches all four grids.
    m_summaryGrid->attach(m_restos->CDSVINCULOS());
    m_inscGrid->attach(m_restos->link().cdsRP_Insc());
    m_ninscGrid->attach(m_restos->link().cdsRP_NInsc());
    m_respaGrid->attach(m_restos->cdsRespa());
}

void TFrmRestosVinc::detachGrids()
{
    for (RestosGrid *grid : {m_summaryGrid, m_inscGrid, m_ninscGrid, m_respaGrid})
        grid->detach();
}

void TFrmRestosVinc::tabChanged(int index)
{
    // The sufficiency tab is left only once a link was chosen there (or when there is none to
    // choose: the user is not held on an empty list).
    if (m_currentTab == 1 && index != 1 && !m_linkChosen && m_fonte->count() > 0) {
        m_interaction.warning(QStringLiteral("Atenção"),
                              QStringLiteral("Escolha primeiramente a Fonte de Recurso!"));
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(1);
        return;
    }
    m_currentTab = index;
    // Entering tab 1 with no links loaded tries to open them. A failure leaves the list empty.
    if (index == 1 && m_restos->cdsFonte().isEmpty()) {
        try {
            m_restos->openFonte();
            openLists();
            attachGrids();
        } catch (const std::exception &) {
        }
    }
    // The inscribed list is reopened on every visit, so it reflects inscriptions changed on tab 1.
    if (index == 2)
        refreshRespa();
}

void TFrmRestosVinc::chooseLink(int position)
{
    // Out-of-range positions are ignored, including −1 for "nothing selected".
    if (position < 0 || position >= m_restos->cdsFonte().recordCount())
        return;
    m_linkChosen = true;
    {
        // chooseLink is public, so the combo is moved to match the chosen position, with signals
        // blocked.
        const QSignalBlocker blocker(m_fonte);
        m_fonte->setCurrentIndex(position);
    }
    m_restos->selectFonte(position);
    refreshLink();
    attachGrids();
}

void TFrmRestosVinc::refreshLink()
{
    LinkView &link = m_restos->link();
    const DataSet &saldo = link.cdsSaldo();
    if (link.isOpen()) {
        // A balance of zero or less counts as insufficient. For example, an available balance of
        // 0,00 gets the insufficiency title and shows in red.
        const bool insuficiente = link.disponivel() <= Money();
        m_saldoBox->setTitle(
            insuficiente ? QStringLiteral("INSUFICIÊNCIA ANTES DA INSCR. EM RP NÃO PROCESSADOS")
                         : QStringLiteral("SUFICIÊNCIA ANTES DA INSCR. EM RP NÃO PROCESSADOS"));
        m_saldo->setStyleSheet(insuficiente ? QStringLiteral("color: red")
                                            : QStringLiteral("color: blue"));
        m_saldo->setText(shown(saldo, "DISPONIVEL"));
    } else {
        // With no link open, the title goes back to its placeholder. The totals below are still
        // read, and an empty totals dataset shows 0,00.
        m_saldoBox->setTitle(QStringLiteral("TÍTULO DO SALDO"));
        m_saldo->clear();
    }
    const DataSet &totais = link.cdsTotais();
    m_inscritos->setText(shown(totais, "INSCRITOS"));
    m_naoInscritos->setText(shown(totais, "NINSCRITOS"));
}

void TFrmRestosVinc::refreshRespa()
{
    // The list is reopened on each call, picking up inscriptions and any sort set by a header
    // click.
    m_restos->openRespa();
    const DataSet &fonte = m_restos->cdsFonte();
    // The current record of cdsFonte gives the name. With no links loaded, the label is blank.
    m_respaFonte->setText(fonte.isEmpty() ? QString()
                                          : fonte.value(QStringLiteral("FONTE")).toString());
    const DataSet &totais = m_restos->link().cdsTotais();
    m_respaTotals[0]->setText(shown(totais, "INSC_PROCESSADOS"));
    m_respaTotals[1]->setText(shown(totais, "INSC_ANT"));
    m_respaTotals[2]->setText(shown(totais, "INSC_NAO_PROCESSADO"));
    m_respaGrid->attach(m_restos->cdsRespa());
}

void TFrmRestosVinc::withdrawRow(int row)
{
    // The dataset's current record is moved to the clicked row so withdrawCurrent acts on that
    // row. The labels and every grid are refreshed afterwards because both lists and the totals
    // change.
    m_inscGrid->syncCurrent(row);
    m_restos->link().withdrawCurrent();
    refreshLink();
    attachGrids();
}

void TFrmRestosVinc::inscribeRow(int row)
{
    // Same order as withdrawRow: move to the row, act on it, then refresh the labels and grids.
    m_ninscGrid->syncCurrent(row);
    m_restos->link().inscribeCurrent();
    refreshLink();
    attachGrids();
}

void TFrmRestosVinc::printSummary()
{
    m_printing->printSummary(m_restos->CDSVINCULOS());
}

void TFrmRestosVinc::printRegister()
{
    // The register request is built from the print options and the current link dataset at click
    // time.
    m_printing->printRegister(m_options->request(m_restos->cdsVinculo()));
}

} // namespace tessela::restos

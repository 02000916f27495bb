// SPDX-License-Identifier: GPL-3.0-or-later

#include "yearenddeskwindow.h"

#include "datamodule.h"
#include "deskpublication.h"
#include "desksite.h"
#include "desksummary.h"
#include "figuretrace.h"
#include "interaction.h"
#include "numberformat.h"
#include "pdfpreview.h"
#include "sitewriter.h"
#include "summarypreview.h"
#include "tracewindow.h"
#include "unexpectederror.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace tessela::desk {

namespace {

// Each matrix item stores its job, or -1, in this role, so selected items map back to jobs without
// going through rows and columns.
constexpr int JobRole = Qt::UserRole + 1;

QString amountText(Money value)
{
    // The pattern has two decimals and grouping, and its second section gives negatives a leading
    // minus. It is static, so it is built once.
    static const NumberFormat format(u"#,0.00;-#,0.00");
    return format.format(value);
}

QString timeLeftText(double seconds)
{
    // A negative value means the run has no estimate yet.
    if (seconds < 0)
        return QStringLiteral("calculando o tempo restante");
    // Rounds to the nearest second: 89.6 gives 90 and "restam 1 min 30 s", while 59.4 gives
    // "restam 59 s".
    const int s = int(seconds + 0.5);
    return s >= 60 ? QStringLiteral("restam %1 min %2 s").arg(s / 60).arg(s % 60)
                   : QStringLiteral("restam %1 s").arg(s);
}

} // namespace

QColor YearEndDeskWindow::colour(CellKind kind)
{
    switch (kind) {
    case CellKind::NotProduced:
        return QColor(0xe6, 0xe6, 0xe6);
    case CellKind::Produced:
        return QColor(0xc8, 0xe6, 0xc9);
    case CellKind::ChecksFailed:
        return QColor(0xff, 0xd5, 0x80);
    case CellKind::Published:
        return QColor(0x9f, 0xc5, 0xf8);
    case CellKind::Failed:
        // Failed falls through to the return below, which also catches any value outside the enum,
        // so every kind gets a colour.
        break;
    }
    return QColor(0xf4, 0xa0, 0xa0);
}

// An empty outDir in the services means the data folder's default, "pacote".
YearEndDeskWindow::YearEndDeskWindow(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_desk(m_services.dm, m_services.registry,
             m_services.outDir.isEmpty() ? YearEndDesk::defaultOutputFolder(m_services.dm)
                                         : m_services.outDir)
{
    setObjectName(QStringLiteral("FrmFechamentoExercicio"));
    setWindowTitle(QStringLiteral("Fechamento do Exercício"));
    // The run gets this desk by reference, and its signals are connected before the first refresh.
    m_run = std::make_unique<DeskRun>(m_desk, m_services.registry, m_services.openModule);
    buildControls();
    connect(m_run.get(), &DeskRun::progressed, this, &YearEndDeskWindow::updateProgress);
    // A finished job can change the checks of every pair it is in, so its partners' cells are
    // repainted too. The check table is redrawn only when the current cell is one of them.
    connect(m_run.get(), &DeskRun::jobFinished, this, [this](int job) {
        const int current = m_desk.jobAt(m_matrix->currentRow(), m_matrix->currentColumn());
        bool shown = current == job;
        showCell(job);
        for (int other : m_desk.partners(job)) {
            showCell(other);
            shown = shown || current == other;
        }
        if (shown)
            showChecks();
    });
    // The success flag is not used: progress, buttons and checks are redrawn either way.
    connect(m_run.get(), &DeskRun::finished, this, [this](bool) {
        updateProgress();
        updateButtons();
        showChecks();
    });
    refresh();
}

YearEndDeskWindow::~YearEndDeskWindow() = default;

void YearEndDeskWindow::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    // The legend: each state's colour and caption.
    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legenda:"), this));
    // The legend lists every kind, in the same colours the cells use.
    for (CellKind kind : {CellKind::NotProduced, CellKind::Produced, CellKind::ChecksFailed,
                          CellKind::Published, CellKind::Failed}) {
        auto *label = new QLabel(kindCaption(kind), this);
        label->setObjectName(QStringLiteral("legenda"));
        label->setAutoFillBackground(true);
        label->setMargin(4);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour(kind));
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        legend->addWidget(label);
    }
    legend->addStretch(1);
    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("pasta"));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    legend->addWidget(m_folder);
    layout->addLayout(legend);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_matrix = new QTableWidget(splitter);
    m_matrix->setObjectName(QStringLiteral("matriz"));
    m_matrix->setAccessibleName(QStringLiteral("Demonstrativos por escopo"));
    // Extended selection lets the user pick single cells, whole rows or whole columns to generate
    // or publish.
    m_matrix->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_matrix->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_matrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matrix->horizontalHeader()->setDefaultSectionSize(112);
    m_matrix->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_matrix->verticalHeader()->setMaximumWidth(440); // longer names end in "…"; whole on hover
    m_matrix->setTextElideMode(Qt::ElideRight);
    // Moving the current cell switches the side table to that cell's checks.
    connect(m_matrix, &QTableWidget::currentCellChanged, this, [this] { showChecks(); });
    connect(m_matrix, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Inapplicable cells hold job -1, so a double click on them does nothing.
        if (const int job = m_desk.jobAt(row, column); job >= 0)
            openPdf(job);
    });
    connect(m_matrix, &QTableWidget::itemSelectionChanged, this, &YearEndDeskWindow::updateButtons);

    auto *side = new QWidget(splitter);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_checksTitle = new QLabel(QStringLiteral("Conferências"), side);
    m_checksTitle->setWordWrap(true);
    // The six columns match, in order, the six texts showChecks builds for each row.
    m_checks = new QTableWidget(0, 6, side);
    m_checks->setObjectName(QStringLiteral("conferencias"));
    m_checks->setAccessibleName(QStringLiteral("Conferências do demonstrativo"));
    m_checks->setHorizontalHeaderLabels({QStringLiteral("Conferência"), QStringLiteral("Valor"),
                                         QStringLiteral("Confronto"), QStringLiteral("Valor"),
                                         QStringLiteral("Diferença"), QStringLiteral("Situação")});
    m_checks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_checks->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_checks->horizontalHeader()->setStretchLastSection(true);
    connect(m_checks, &QTableWidget::cellDoubleClicked, this, &YearEndDeskWindow::checkActivated);
    sideLayout->addWidget(m_checksTitle);
    sideLayout->addWidget(m_checks, 1);
    splitter->addWidget(m_matrix);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto *progress = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progresso"));
    m_progress->setFormat(QStringLiteral("%v de %m"));
    // A 0..1 range shows an empty bar before any run. With 0..0, Qt would show a busy indicator
    // instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progressText = new QLabel(this);
    m_progressText->setObjectName(QStringLiteral("andamento"));
    progress->addWidget(m_progress, 1);
    progress->addWidget(m_progressText, 2);
    layout->addLayout(progress);

    auto *buttons = new QHBoxLayout;
    // The helper creates, names and connects a button, adds it to the row and returns it, so
    // updateButtons can enable or disable it later.
    const auto button = [&](const char *name, const QString &text, const QString &tip,
                            const std::function<void()> &action) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    m_generate = button("btnGerar", QStringLiteral("Gerar"),
                        QStringLiteral("Gera os demonstrativos das células selecionadas"),
                        [this] { generate(); });
    m_cancel = button("btnCancelar", QStringLiteral("Cancelar"),
                      QStringLiteral("Interrompe a geração; os arquivos já gerados ficam"),
                      [this] { cancel(); });
    m_publish = button("btnPublicar", QStringLiteral("Publicar"),
                       QStringLiteral("Publica no Portal da Transparência os demonstrativos "
                                      "selecionados"),
                       [this] { publish(); });
    m_verify = button("btnVerificar", QStringLiteral("Verificar PDF…"),
                      QStringLiteral("Diz se um PDF foi publicado pelo módulo, quando e por quem"),
                      [this] { verify(); });
    m_refresh = button("btnAtualizar", QStringLiteral("Atualizar"),
                       QStringLiteral("Lê de novo os arquivos gerados e as publicações"),
                       [this] { refresh(); });
    m_summary
        = button("btnResumo", QStringLiteral("Imprimir resumo"),
                 QStringLiteral("Imprime a matriz e as conferências"), [this] { printSummary(); });
    m_site = button("btnSite", QStringLiteral("Gerar site"),
                    QStringLiteral("Grava o site de transparência da pasta: índice, uma página "
                                   "por demonstrativo e as conferências"),
                    [this] { writeSite(); });
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void YearEndDeskWindow::refresh()
{
    // Nothing is reread while a run is going, since the run works on this desk's jobs and states.
    if (m_run->isRunning())
        return;
    try {
        m_desk.refresh();
    } catch (const std::exception &e) {
        m_services.interaction.error(QStringLiteral("Atenção"),
                                     QStringLiteral("O seguinte erro ocorreu:")
                                         + errorTextForUser(e));
    }
    m_folder->setText(QStringLiteral("Pasta: ") + QDir::toNativeSeparators(m_desk.outputFolder()));
    fillMatrix();
    showChecks();
    updateProgress();
    updateButtons();
}

void YearEndDeskWindow::fillMatrix()
{
    // The current cell is kept across clear() and restored at the end. NoUpdate restores the
    // position without reselecting anything.
    const int row = m_matrix->currentRow();
    const int column = m_matrix->currentColumn();
    m_matrix->clear();
    m_matrix->setRowCount(int(m_desk.rows().size()));
    m_matrix->setColumnCount(int(m_desk.columns().size()));
    QStringList rowCaptions;
    for (const DeskRow &r : m_desk.rows())
        rowCaptions.append(r.caption);
    for (int r = 0; r < int(rowCaptions.size()); ++r) {
        auto *header = new QTableWidgetItem(rowCaptions[r]);
        header->setToolTip(rowCaptions[r]);
        m_matrix->setVerticalHeaderItem(r, header);
    }
    // A column's header: the scope on one line, its name (shortened) under it; whole on hover.
    for (int c = 0; c < int(m_desk.columns().size()); ++c) {
        const QString &caption = m_desk.columns()[std::size_t(c)].caption;
        // "Entidade 2 - PREFEITURA" becomes "Entidade 2" over "PREFEITURA" (10 characters, kept
        // whole). A name of 20 characters keeps 13 plus "…". Captions without " - ", such as
        // "Consolidado", or starting with it, are shown whole.
        const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
        QString text = caption;
        if (dash > 0) {
            const QString name = caption.mid(dash + 3);
            text = caption.left(dash) + u'\n'
                   + (name.size() > 14 ? name.left(13) + QStringLiteral("…") : name);
        }
        auto *header = new QTableWidgetItem(text);
        header->setToolTip(caption);
        m_matrix->setHorizontalHeaderItem(c, header);
    }
    for (int r = 0; r < m_matrix->rowCount(); ++r)
        for (int c = 0; c < m_matrix->columnCount(); ++c) {
            auto *item = new QTableWidgetItem;
            const int job = m_desk.jobAt(r, c);
            item->setData(JobRole, job);
            item->setTextAlignment(Qt::AlignCenter);
            if (job < 0) {
                // The statement does not run in this scope.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().color(QPalette::Base));
                item->setToolTip(QStringLiteral("Não se aplica a este escopo"));
                item->setData(Qt::AccessibleTextRole, item->toolTip());
            }
            m_matrix->setItem(r, c, item);
            // showCell paints the state only after the item is placed, because it looks the item
            // up in the matrix.
            if (job >= 0)
                showCell(job);
        }
    if (row >= 0 && column >= 0)
        m_matrix->setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
}

void YearEndDeskWindow::showCell(int job)
{
    // When the matrix has no item at the job's place, nothing is painted.
    QTableWidgetItem *item = m_matrix->item(m_desk.rowOf(job), m_desk.columnOf(job));
    if (!item)
        return;
    const CellState &state = m_desk.state(job);
    // The screen-reader text names the statement, the scope and the state, because the short cell
    // text alone does not.
    const QString words = m_desk.rows()[std::size_t(m_desk.rowOf(job))].caption
                          + QStringLiteral(", ")
                          + m_desk.columns()[std::size_t(m_desk.columnOf(job))].caption
                          + QStringLiteral(": ") + stateText(state);
    item->setText(cellText(state));
    item->setBackground(colour(state.kind));
    item->setForeground(QColor(Qt::black));
    item->setToolTip(stateText(state));
    item->setData(Qt::AccessibleTextRole, words);
}

std::vector<int> YearEndDeskWindow::selectedJobs() const
{
    // The set merges duplicates and sorts them: a selected row and column that cross give their
    // shared job once, and jobs come back in ascending order.
    std::set<int> jobs;
    for (const QTableWidgetItem *item : m_matrix->selectedItems())
        if (const int job = item->data(JobRole).toInt(); job >= 0)
            jobs.insert(job);
    return {jobs.begin(), jobs.end()};
}

void YearEndDeskWindow::selectJobs(const std::vector<int> &jobs)
{
    // Only the given jobs stay selected. The current cell moves to the first of them without
    // touching the selection.
    m_matrix->clearSelection();
    for (int job : jobs)
        if (QTableWidgetItem *item = m_matrix->item(m_desk.rowOf(job), m_desk.columnOf(job)))
            item->setSelected(true);
    if (!jobs.empty())
        m_matrix->setCurrentCell(m_desk.rowOf(jobs.front()), m_desk.columnOf(jobs.front()),
                                 QItemSelectionModel::NoUpdate);
}

bool YearEndDeskWindow::generate()
{
    // Returns false, after telling the user, when nothing applicable is selected or the run cannot
    // start.
    const std::vector<int> jobs = selectedJobs();
    if (jobs.empty()) {
        m_services.interaction.information(
            QStringLiteral("Atenção"),
            QStringLiteral("Selecione as células, linhas ou colunas dos demonstrativos a gerar."));
        return false;
    }
    if (!m_run->start(jobs, m_services.workers)) {
        m_services.interaction.warning(QStringLiteral("Atenção"),
                                       QStringLiteral("Não foi possível iniciar a geração em ")
                                           + m_desk.outputFolder());
        return false;
    }
    updateButtons();
    updateProgress();
    return true;
}

void YearEndDeskWindow::cancel()
{
    // Buttons are updated at once, so Cancel turns off while the run winds down.
    m_run->cancel();
    updateButtons();
}

void YearEndDeskWindow::updateProgress()
{
    const RunProgress p = m_run->progress();
    // With total 0, the range is 0..1 and the format is empty, so the bar shows no "0 de 1".
    // Otherwise done is shown out of total, e.g. "3 de 12".
    m_progress->setRange(0, std::max(1, p.total));
    m_progress->setValue(p.done);
    m_progress->setFormat(p.total > 0 ? QStringLiteral("%v de %m") : QString());
    QString text;
    // The cancelling text takes precedence over the running one. With no run and total 0, the text
    // stays empty.
    if (m_run->isCancelling())
        text = QStringLiteral("Cancelando… %1 de %2 gerado(s)").arg(p.done).arg(p.total);
    else if (m_run->isRunning())
        text = QStringLiteral("%1 de %2 gerado(s); gerando %3 (%4)")
                   .arg(p.done)
                   .arg(p.total)
                   .arg(p.running.join(QStringLiteral(", ")), timeLeftText(p.secondsLeft));
    else if (p.total > 0)
        text = QStringLiteral("Concluído: %1 de %2 processado(s)").arg(p.done).arg(p.total);
    m_progressText->setText(text);
    // The bar's accessible description repeats the visible text.
    m_progress->setAccessibleDescription(text);
}

QString YearEndDeskWindow::progressText() const
{
    // progressText, progressValue and progressMaximum read the widgets back, so they report
    // exactly what is on screen.
    return m_progressText->text();
}

int YearEndDeskWindow::progressValue() const
{
    return m_progress->value();
}

int YearEndDeskWindow::progressMaximum() const
{
    return m_progress->maximum();
}

void YearEndDeskWindow::updateButtons()
{
    const bool running = m_run->isRunning();
    m_generate->setEnabled(!running);
    // Verify is left out of this list and stays enabled throughout, since it only reads a chosen
    // file.
    m_cancel->setEnabled(running && !m_run->isCancelling());
    m_publish->setEnabled(!running);
    m_refresh->setEnabled(!running);
    m_summary->setEnabled(!running);
    m_site->setEnabled(!running);
}

void YearEndDeskWindow::showChecks()
{
    const int job = m_desk.jobAt(m_matrix->currentRow(), m_matrix->currentColumn());
    // The checks are kept in m_shownChecks, so checkActivated can map a double-clicked row back to
    // its DeskCheck and jobs.
    m_shownChecks = job >= 0 ? m_desk.checks(job) : std::vector<DeskCheck>{};
    m_checks->setRowCount(0);
    if (job < 0) {
        m_checksTitle->setText(QStringLiteral("Conferências"));
        return;
    }
    // The title carries the cell's state as well, so it is redrawn whenever a job finishes or is
    // published.
    m_checksTitle->setText(QStringLiteral("Conferências de ") + m_desk.jobName(job)
                           + QStringLiteral(": ") + stateText(m_desk.state(job)));
    m_checks->setRowCount(int(m_shownChecks.size()));
    for (int r = 0; r < int(m_shownChecks.size()); ++r) {
        const DeskCheck &d = m_shownChecks[std::size_t(r)];
        const runs::IdentityCheck &c = d.check;
        // A check not made shows no amounts, and its situation includes the reason from c.text().
        const bool made = c.found && c.notMadeReason.isEmpty();
        const QString situation = !made        ? QStringLiteral("Não conferido")
                                  : c.passed() ? QStringLiteral("Confere")
                                               : QStringLiteral("Não confere");
        const QStringList texts{c.name,
                                made ? amountText(c.left) : QString(),
                                c.rightCaption,
                                made ? amountText(c.right) : QString(),
                                made ? amountText(c.difference()) : QString(),
                                made ? situation : situation + QStringLiteral(": ") + c.text()};
        for (int col = 0; col < texts.size(); ++col) {
            auto *item = new QTableWidgetItem(texts[col]);
            if (col == 1 || col == 3 || col == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (col == 0)
                item->setToolTip(d.pair.isEmpty() ? c.leftCaption
                                                  : d.pair + QStringLiteral(": ") + c.leftCaption);
            // Only checks that were made and do not agree turn red. Unmade ones keep the default
            // colour.
            if (made && !c.passed())
                item->setForeground(QColor(0xc0, 0, 0));
            item->setData(Qt::AccessibleTextRole, c.text());
            m_checks->setItem(r, col, item);
        }
    }
    m_checks->resizeColumnsToContents();
}

void YearEndDeskWindow::checkActivated(int row, int column)
{
    // Only the two "Valor" columns trace a figure: column 1 the left one with leftJob, column 3
    // the right one with rightJob.
    if (row < 0 || row >= int(m_shownChecks.size()) || (column != 1 && column != 3))
        return;
    const DeskCheck &d = m_shownChecks[std::size_t(row)];
    const int job = column == 1 ? d.leftJob : d.rightJob;
    // A job of -1 means that figure was not printed, and an unmade check has no figure to trace.
    if (job < 0 || !d.check.found || !d.check.notMadeReason.isEmpty())
        return;
    QString why;
    // The trace runs on this thread, so a wait cursor covers it. The cursor is restored before any
    // message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<FigureTrace> trace
        = traceOfFigure(m_services.dm, m_services.registry, m_desk.jobs()[std::size_t(job)],
                        column == 1 ? d.check.left : d.check.right, &why);
    QApplication::restoreOverrideCursor();
    if (!trace) {
        m_services.interaction.information(QStringLiteral("Atenção"), why);
        return;
    }
    // The trace window is parented to the desk and deleted on close, so several can stay open
    // together.
    auto *window = new runs::TraceWindow(m_services.dm.Conexao().params(), std::move(trace->amount),
                                         std::move(trace->source), m_services.interaction, this);
    window->setObjectName(QStringLiteral("TraceWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

bool YearEndDeskWindow::openPdf(int job)
{
    // A cell whose PDF is not in the folder gets a message instead of a preview that pdftoppm
    // would fail to open.
    if (job < 0 || !QFileInfo::exists(m_desk.pdfPath(job))) {
        m_services.interaction.information(
            QStringLiteral("Atenção"),
            QStringLiteral("O demonstrativo ainda não foi gerado. Use \"Gerar\"."));
        return false;
    }
    auto *preview = new PdfPreview(m_desk.pdfPath(job), this);
    // The Window flag makes the preview a separate top-level window, while the desk still owns it.
    preview->setWindowFlag(Qt::Window);
    preview->show();
    return true;
}

void YearEndDeskWindow::publish()
{
    const std::vector<int> jobs = selectedJobs();
    if (jobs.empty()) {
        m_services.interaction.information(
            QStringLiteral("Atenção"), QStringLiteral("Selecione os demonstrativos a publicar."));
        return;
    }
    const std::vector<CellPublication> results
        = publishCells(m_desk, m_services.dm, m_services.interaction, m_services.publication, jobs);
    QStringList lines;
    int published = 0;
    for (const CellPublication &r : results) {
        // Every cell that was tried is repainted, because publishing can change its state even
        // when it fails.
        showCell(r.job);
        if (r.published)
            ++published;
        else
            lines.append(m_desk.jobName(r.job) + QStringLiteral(": ") + r.why);
    }
    showChecks();
    // For example, 3 published out of 5 gives "3 de 5 …", followed by two lines naming the others
    // and why.
    QString text = QStringLiteral("%1 de %2 demonstrativo(s) publicado(s).")
                       .arg(published)
                       .arg(results.size());
    if (!lines.isEmpty())
        text += QStringLiteral("\n\nNão publicados:\n") + lines.join(QLatin1Char('\n'));
    m_services.interaction.information(QStringLiteral("Publicar"), text);
}

void YearEndDeskWindow::verify()
{
    FileRequest request;
    request.title = QStringLiteral("Verificar PDF");
    request.folder = m_desk.outputFolder();
    request.filter = QStringLiteral("PDF (*.pdf);;Todos (*)");
    const QString file = m_services.interaction.openFile(request);
    if (file.isEmpty())
        return;
    QString error;
    bool published = false;
    QString text;
    try {
        // verifyPdf returns empty text on failure, with the reason in error. Thrown errors are
        // turned into user text the same way.
        text = verifyPdf(m_services.dm, file, &published, &error);
    } catch (const std::exception &e) {
        error = errorTextForUser(e);
    }
    // An empty text shows the error. A PDF the module did not publish still shows its text, but as
    // a warning.
    if (text.isEmpty())
        m_services.interaction.warning(QStringLiteral("Verificar PDF"), error);
    else if (published)
        m_services.interaction.information(QStringLiteral("Verificar PDF"), text);
    else
        m_services.interaction.warning(QStringLiteral("Verificar PDF"), text);
}

bool YearEndDeskWindow::writeSite()
{
    // Returns false during a run without telling the user, since the button is disabled then.
    if (m_run->isRunning())
        return false;
    QString error;
    if (!writeDeskSite(m_services.dm, m_desk, &error)) {
        m_services.interaction.warning(QStringLiteral("Gerar site"),
                                       QStringLiteral("O site não foi gravado: ") + error);
        return false;
    }
    m_services.interaction.information(
        QStringLiteral("Gerar site"),
        QStringLiteral("Site gravado em ")
            + QDir::toNativeSeparators(site::siteIndexPath(m_desk.outputFolder())));
    return true;
}

SummaryPreview *YearEndDeskWindow::printSummary()
{
    // The summary is built from the desk's states as they stand now. The preview window takes
    // ownership of it.
    auto *window = new SummaryPreview(std::make_unique<DeskSummary>(m_desk, m_services.dm), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    window->show();
    return window;
}

void YearEndDeskWindow::closeEvent(QCloseEvent *event)
{
    // Closing during a run asks first, and any answer but Yes keeps the window open.
    if (m_run->isRunning()
        && m_services.interaction.question(
               QStringLiteral("Atenção"),
               QStringLiteral("Há demonstrativos sendo gerados. Cancelar a geração e fechar?"),
               Buttons::YesNo, DialogButton::No)
               != DialogButton::Yes) {
        event->ignore();
        return;
    }
    // Cancel is called on every accepted close, so a run still going stops with the window.
    m_run->cancel();
    QWidget::closeEvent(event);
}

} // namespace tessela::desk

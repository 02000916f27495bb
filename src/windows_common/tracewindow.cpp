// SPDX-License-Identifier: GPL-3.0-or-later

#include "tracewindow.h"

#include "error.h"
#include "interaction.h"
#include "numberformat.h"
#include "previewwindow.h"
#include "statementform.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <mutex>

namespace tessela::runs {

namespace {

// Shows, in its own dialog, the records that sum to an amount printed in a statement preview. The
// constructor builds the layout and starts a worker thread running Work::run on a Work object
// shared with the window. run either sums the printed parts with no database, or opens its own
// connection and runs the trace, leaving a trace or an error message in Work. When the thread
// finishes, the window shows the rows and totals or the failure and emits traced. The destructor
// cancels the work and waits for the thread.
const QString AmountFormat = QStringLiteral("#,0.00;-#,0.00");
const QString Red = QStringLiteral("color: #c00000; font-weight: bold;");

} // namespace

// What the worker thread reads and the window takes when it is done.
struct TraceWindow::Work
{
    sql::ConnectionParams params;
    TraceSource source;
    Money printed;
    // Set by cancel() on the window's thread and read by run() and runTrace on the worker.
    std::atomic<bool> cancelled{false};

    std::mutex mutex; // guards the connection while the window may cancel its query
    // Points at run()'s local connection only while it is in use, so that cancel() can stop its
    // query.
    sql::Connection *connection = nullptr;
    LineTrace trace;
    QString failure;
    // Whether run() ran off the application's thread; the window copies it when the thread
    // finishes.
    bool offThread = false;

    void run()
    {
        offThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        try {
            if (source.queries.empty()) {
                // A computed amount: the printed amounts it sums, no database.
                trace = traceParts(source, printed);
                return;
            }
            sql::Connection own(params);
            {
                // The connection is published under the lock only after cancelled is checked. A
                // cancel that came first ends run here, and a later one finds the pointer.
                const std::lock_guard lock(mutex);
                if (cancelled)
                    return;
                connection = &own;
            }
            own.open();
            // A cancel during open() ends the work before any query is run; runTrace also gets the
            // flag so it can stop a trace under way.
            if (cancelled) {
                const std::lock_guard lock(mutex);
                connection = nullptr;
                return;
            }
            trace = runTrace(own, source, printed, &cancelled);
            // The lock is declared after own, so the pointer is cleared before own goes out of
            // scope.
            const std::lock_guard lock(mutex);
            connection = nullptr;
        } catch (const sql::Error &e) {
            const std::lock_guard lock(mutex);
            connection = nullptr;
            // The message is kept for the window, which shows it in place of a trace.
            failure = e.message();
        }
    }

    void cancel()
    {
        // The flag is set before taking the lock, so run() sees it even if it has not yet
        // published a connection.
        cancelled = true;
        const std::lock_guard lock(mutex);
        if (connection)
            connection->cancelRunning();
    }
};

TraceWindow::TraceWindow(const sql::ConnectionParams &params, PrintedAmount amount,
                         TraceSource source, Interaction &interaction, QWidget *parent)
    : QDialog(parent)
    , m_amount(std::move(amount))
    , m_interaction(interaction)
    , m_work(std::make_shared<Work>())
    , m_heading(new QLabel(this))
    , m_table(new QTableWidget(0, 5, this))
    , m_sum(new QLabel(this))
    , m_printed(new QLabel(this))
    , m_difference(new QLabel(this))
    , m_verdict(new QLabel(this))
    , m_save(new QPushButton(QStringLiteral("Salvar CSV"), this))
    , m_saved(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Composição do valor impresso"));
    // Closing deletes the window, and the destructor then cancels and waits for the worker.
    setAttribute(Qt::WA_DeleteOnClose);
    // The column as printed ("EXECUTADO"), not the field behind it.
    const QString column = m_amount.caption.isEmpty() ? m_amount.column : m_amount.caption;
    // The heading is rich text, so each part is HTML-escaped to show "<" or "&" as written.
    m_heading->setText(QStringLiteral("<b>%1</b> — %2<br>%3")
                           .arg(m_amount.line.toHtmlEscaped(), column.toHtmlEscaped(),
                                source.description.toHtmlEscaped()));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Data"),
                                        QStringLiteral("Credor/Conta"), QStringLiteral("Histórico"),
                                        QStringLiteral("Valor")});
    // The creditor/account and history columns share the spare width; showTrace fits the other
    // three to their contents.
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_verdict->setWordWrap(true);
    m_verdict->setText(QStringLiteral("Lendo os registros…"));
    // Saving stays off until a trace is shown, so a read in progress or a failed read leaves
    // nothing to save.
    m_save->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Fechar"), this);

    auto *totals = new QHBoxLayout;
    totals->addWidget(m_sum);
    totals->addWidget(m_printed);
    totals->addWidget(m_difference);
    totals->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_table, 1);
    layout->addLayout(totals);
    layout->addWidget(m_verdict);
    m_saved->setObjectName(QStringLiteral("lblSalvo"));
    m_saved->setWordWrap(true);
    m_saved->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_saved);
    layout->addLayout(buttons);
    resize(900, 500);

    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_save, &QPushButton::clicked, this, [this] { saveCsv(); });

    m_work->params = params;
    m_work->source = std::move(source);
    m_work->printed = m_amount.amount;
    // The worker holds its own share of the work: a window closed meanwhile leaves it whole.
    m_thread = QThread::create([work = m_work] { work->run(); });
    // Runs on the window's thread, the window being the context. After a cancel it shows nothing
    // and emits nothing; otherwise it shows the failure or the trace and then emits traced.
    connect(m_thread, &QThread::finished, this, [this] {
        m_offThread = m_work->offThread;
        if (m_work->cancelled)
            return;
        if (!m_work->failure.isEmpty()) {
            m_failure = m_work->failure;
            showFailure();
        } else {
            // The trace is moved out of Work into the window's own copy, which showTrace and
            // saveCsv read.
            m_trace = std::make_unique<LineTrace>(std::move(m_work->trace));
            showTrace();
        }
        Q_EMIT traced();
    });
    m_thread->start();
}

TraceWindow::~TraceWindow()
{
    if (m_thread) {
        // Cancelling first lets a running query end early; wait then blocks until run() returns,
        // and only after that is the thread deleted.
        m_work->cancel();
        m_thread->wait();
        delete m_thread;
    }
}

bool TraceWindow::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void TraceWindow::showTrace()
{
    const NumberFormat format(AmountFormat);
    const LineTrace &t = *m_trace;
    // One table row per trace row: number, date as dd/MM/yyyy (empty when invalid), account,
    // history, and the amount aligned right.
    m_table->setRowCount(int(t.rows.size()));
    for (int i = 0; i < int(t.rows.size()); ++i) {
        const TraceRow &row = t.rows[std::size_t(i)];
        const QString cells[5]
            = {row.numero, row.data.isValid() ? row.data.toString(u"dd/MM/yyyy") : QString(),
               row.conta, row.historico, format.format(row.valor)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(i, c, item);
        }
    }
    m_table->resizeColumnToContents(0);
    m_table->resizeColumnToContents(1);
    m_table->resizeColumnToContents(4);
    m_sum->setText(QStringLiteral("Soma: ") + format.format(t.sum));
    m_printed->setText(QStringLiteral("Valor impresso: ") + format.format(t.printed));
    m_difference->setText(QStringLiteral("Diferença: ") + format.format(t.difference()));
    // The difference and the verdict turn red only when the trace does not agree with the printed
    // amount.
    m_difference->setStyleSheet(t.agrees() ? QString() : Red);
    m_verdict->setText(t.verdict());
    m_verdict->setStyleSheet(t.agrees() ? QString() : Red);
    m_save->setEnabled(true);
}

void TraceWindow::showFailure()
{
    m_verdict->setText(QStringLiteral("Não foi possível ler os registros: ") + m_failure);
    m_verdict->setStyleSheet(Red);
}

bool TraceWindow::saveCsv()
{
    // With no trace, whether still reading or failed, nothing is saved.
    if (!m_trace)
        return false;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = m_interaction.saveFile({QStringLiteral("Salvar registros"), folder,
                                                 QStringLiteral("Registros.csv"),
                                                 QStringLiteral("Planilha CSV (*.csv)")});
    // The window stays in front of the preview once the file dialog and any message close.
    const auto backInFront = [this] {
        raise();
        activateWindow();
    };
    // An empty path means the file dialog was cancelled.
    if (file.isEmpty()) {
        backInFront();
        return false;
    }
    QString error;
    // A write that fails is reported with the file name and the writer's own error text.
    if (!writeTraceCsv(*m_trace, file, &error)) {
        m_interaction.error(QStringLiteral("Erro"), QStringLiteral("Não foi possível gravar ")
                                                        + file + QStringLiteral(": ") + error);
        backInFront();
        return false;
    }
    m_saved->setText(QStringLiteral("Registros salvos em ") + QDir::toNativeSeparators(file));
    backInFront();
    return true;
}

QString TraceWindow::headingText() const
{
    return m_heading->text();
}

QString TraceWindow::savedText() const
{
    return m_saved->text();
}

QString TraceWindow::sumText() const
{
    return m_sum->text();
}

QString TraceWindow::printedText() const
{
    return m_printed->text();
}

QString TraceWindow::differenceText() const
{
    return m_difference->text();
}

bool TraceWindow::differenceInRed() const
{
    // Looks for the colour held in Red, which only a disagreeing difference carries.
    return m_difference->styleSheet().contains(QLatin1String("#c00000"));
}

QString TraceWindow::verdictText() const
{
    return m_verdict->text();
}

int TraceWindow::rowCount() const
{
    return m_table->rowCount();
}

void openTracesFromPreview(report::PreviewWindow &preview, const Statement &statement,
                           const sql::ConnectionParams &params, Interaction &interaction)
{
    // Only a TracedStatement gets the hook; for any other statement, activating text in the
    // preview opens nothing.
    const auto *traced = dynamic_cast<const TracedStatement *>(&statement);
    if (!traced)
        return;
    // params is copied into the handler because windows open long after this call returns.
    // interaction is held by reference, so it must outlive the preview; the connection ends with
    // the preview, its context.
    QObject::connect(&preview, &report::PreviewWindow::textActivated, &preview,
                     [&preview, traced, params, &interaction](const report::TextPrimitive &text) {
                         const int shown = preview.currentPage();
                         // Pages are numbered from 1, and below 1 no page is shown.
                         if (shown < 1)
                             return;
                         const report::Page &page = preview.pages()[std::size_t(shown - 1)];
                         std::optional<PrintedAmount> amount = printedAmountAt(page, text, *traced);
                         // Text that is not a traced amount opens nothing.
                         if (!amount)
                             return;
                         std::optional<TraceSource> source = traced->traceOf(amount->origin);
                         // Each activation opens a new window, parented to the preview, that
                         // deletes itself when closed.
                         auto *window = new TraceWindow(params, std::move(*amount),
                                                        std::move(*source), interaction, &preview);
                         window->setObjectName(QStringLiteral("TraceWindow"));
                         window->show();
                     });
}

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#include "previewwindow.h"

#include "pdfexport.h"
#include "previewdialogs.h"
#include "printing.h"
#include "report.h"
#include "textdump.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace tessela::report {

namespace {
// Bounds each generateSome call: pages are laid out until 40 ms have passed, then control goes
// back to the event loop so the window keeps painting; one slow page can still overrun it, because
// the clock is checked only between pages.
constexpr int generationSliceMs = 40; // time given to pagination per turn of the event loop
constexpr double mmPerInch = 25.4;
// Subtracted, together with the vertical scroll bar's width, from the viewport width when the page
// is fitted to the width.
constexpr int viewMargin = 24; // pixels around the page in the view

// Index 0 of the zoom box is the page-width entry, so these sit at indices 1 to 7 with the percent
// as item data; updateControls finds the current percent by that data, and a percent not in this
// list leaves no entry selected.
const std::array zoomPercents{50, 75, 80, 100, 125, 150, 200};
} // namespace

PreviewWindow::PreviewWindow(const Report &report, PreviewDialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_report(report)
    , m_dialogs(dialogs)
    , m_paginator(std::make_unique<Paginator>(report))
    , m_timer(new QTimer(this))
    , m_scroll(new QScrollArea(this))
    , m_pageImage(new QLabel)
    , m_status(new QLabel(this))
    , m_pageBox(new QSpinBox(this))
    , m_zoomBox(new QComboBox(this))
    , m_first(new QToolButton(this))
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
    , m_last(new QToolButton(this))
{
    setWindowTitle(QStringLiteral("Visualização do relatório"));
    auto *bar = new QHBoxLayout;
    const auto button = [&](QToolButton *b, const QString &text) {
        b->setText(text);
        bar->addWidget(b);
    };
    auto *print = new QToolButton(this);
    auto *save = new QToolButton(this);
    button(print, QStringLiteral("Imprimir"));
    button(save, QStringLiteral("Salvar PDF"));
    bar->addSpacing(12);
    m_zoomBox->addItem(QStringLiteral("Largura da página"));
    for (int percent : zoomPercents)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(percent), percent);
    bar->addWidget(m_zoomBox);
    bar->addSpacing(12);
    button(m_first, QStringLiteral("|<"));
    button(m_previous, QStringLiteral("<"));
    m_pageBox->setMinimum(1);
    bar->addWidget(m_pageBox);
    button(m_next, QStringLiteral(">"));
    button(m_last, QStringLiteral(">|"));
    bar->addSpacing(12);
    bar->addWidget(m_status, 1);

    m_pageImage->setAlignment(Qt::AlignCenter);
    // The label's filter catches double clicks on the page; the viewport's filter catches its
    // resizes (see eventFilter).
    m_pageImage->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this); // the page width follows the view's
    m_scroll->setWidget(m_pageImage);
    // A resizable widget makes the label fill the viewport, which is why pagePoint must find the
    // corner of the centred picture inside it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(print, &QToolButton::clicked, this, [this] { this->print(); });
    connect(save, &QToolButton::clicked, this, [this] { saveAsPdf(); });
    connect(m_first, &QToolButton::clicked, this, &PreviewWindow::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &PreviewWindow::previousPage);
    connect(m_next, &QToolButton::clicked, this, &PreviewWindow::nextPage);
    connect(m_last, &QToolButton::clicked, this, &PreviewWindow::lastPage);
    // Values equal to the page shown are ignored; updateControls also blocks this signal while it
    // sets the value, so its own updates never re-enter showPage.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != m_current)
            showPage(n);
    });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            zoomToPageWidth();
        else
            setZoomPercent(m_zoomBox->itemData(index).toInt());
    });
    connect(m_timer, &QTimer::timeout, this, &PreviewWindow::generateSome);

    setWindowState(windowState() | Qt::WindowMaximized);
    // The zero-interval timer runs generateSome on each idle turn of the event loop; the direct
    // call right after lays out the first slice now, so the first page exists when the constructor
    // returns unless the report has none.
    m_timer->start(0);
    generateSome();
}

PreviewWindow::~PreviewWindow() = default;

bool PreviewWindow::isComplete() const
{
    return m_paginator->atEnd();
}

void PreviewWindow::generateSome()
{
    QElapsedTimer clock;
    clock.start();
    // One Page is reused: it is moved into m_pages and then reset, so each next() starts from an
    // empty page.
    Page page;
    while (!m_paginator->atEnd() && clock.elapsed() < generationSliceMs) {
        m_paginator->next(page);
        m_pages.push_back(std::move(page));
        page = Page{};
    }
    // m_current goes from 0 to 1 only on the slice that yields the first page, which is drawn at
    // once; later slices update only the count, and the page shown is redrawn once more at the end
    // so its total page count can be printed.
    const bool first = m_current == 0 && !m_pages.empty();
    if (first)
        m_current = 1;
    if (m_paginator->atEnd()) {
        m_timer->stop();
        render(); // the page count is known now
        // With no pages at all, render does nothing and the signal reports 0.
        Q_EMIT completed(pageCount());
    } else if (first) {
        render();
    }
    updateControls();
}

void PreviewWindow::completePages()
{
    // The window repaints its progress between slices; the user's input waits.
    while (!m_paginator->atEnd()) {
        // Processing events between slices lets the status and page repaint while keyboard and
        // mouse input stay queued, so the user cannot act on a half-laid-out report during a print
        // or save.
        generateSome();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QString PreviewWindow::statusText() const
{
    return m_status->text();
}

void PreviewWindow::updateControls()
{
    const int count = pageCount();
    m_status->setText(
        isComplete() ? QStringLiteral("Página %1 de %2").arg(m_current).arg(count)
                     : QStringLiteral("Página %1 — gerando páginas… %2").arg(m_current).arg(count));
    const QSignalBlocker block(m_pageBox);
    // max(1, …) keeps the spin box range valid while no page exists yet (count 0, m_current 0).
    m_pageBox->setMaximum(std::max(1, count));
    m_pageBox->setValue(std::max(1, m_current));
    m_first->setEnabled(m_current > 1);
    m_previous->setEnabled(m_current > 1);
    m_next->setEnabled(m_current < count);
    m_last->setEnabled(m_current < count);
    m_zoomBox->setCurrentIndex(m_fitWidth ? 0 : m_zoomBox->findData(m_percent));
}

void PreviewWindow::showPage(int number)
{
    // Out-of-range numbers are ignored, so previousPage on page 1 and nextPage on the last page
    // laid out do nothing; pages not yet laid out cannot be shown.
    if (number < 1 || number > pageCount() || number == m_current)
        return;
    m_current = number;
    render();
    updateControls();
}

void PreviewWindow::zoomToPageWidth()
{
    m_fitWidth = true;
    render();
    updateControls();
}

void PreviewWindow::setZoomPercent(int percent)
{
    m_fitWidth = false;
    // Out-of-range percents are pinned: 5 becomes 10, 1000 becomes 400.
    m_percent = std::clamp(percent, 10, 400);
    render();
    updateControls();
}

double PreviewWindow::currentDpi() const
{
    // render never reaches this case, since it returns first when no page is shown.
    if (m_current < 1)
        return logicalDpiX();
    const double widthInches = m_pages[std::size_t(m_current - 1)].size.width() / mmPerInch;
    if (m_fitWidth) {
        // A 210 mm page in a 1000 px viewport with a 16 px scroll bar gives (1000 − 24 − 16) /
        // (210 / 25.4) ≈ 116 dpi; the 10 dpi floor keeps a tiny window from giving a zero or
        // negative size.
        const int available = m_scroll->viewport()->width() - viewMargin
                              - m_scroll->verticalScrollBar()->sizeHint().width();
        return std::max(10.0, available / widthInches);
    }
    // A percentage of the screen's logical DPI: 150 % of 96 dpi draws at 144 dpi.
    return logicalDpiX() * m_percent / 100.0;
}

void PreviewWindow::render()
{
    if (m_current < 1)
        return;
    const Page &page = m_pages[std::size_t(m_current - 1)];
    const double dpi = currentDpi();
    // Page sizes are in millimetres: an A4 page (210 × 297 mm) at 96 dpi gives 794 × 1123 pixels.
    const QSize size(qRound(page.size.width() / mmPerInch * dpi),
                     qRound(page.size.height() / mmPerInch * dpi));
    QImage image(size, QImage::Format_RGB32);
    // Qt scales point-sized text by the image's stored resolution, so it must match dpi; 96 dpi
    // gives 3780 dots per metre.
    const int dotsPerMeter = qRound(dpi / mmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // −1 tells the painter the total is not yet known; once pagination ends the real count is
    // passed.
    m_painter.paint(painter, page, isComplete() ? pageCount() : -1, dpi);
    painter.end();
    ++m_renders;
    m_pageImage->setPixmap(QPixmap::fromImage(image));
}

QImage PreviewWindow::shownImage() const
{
    return m_pageImage->pixmap().toImage();
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the page-width zoom depends on the window size; a fixed percentage keeps the picture
    // already drawn.
    if (m_fitWidth)
        render();
}

QWidget *PreviewWindow::pageView() const
{
    return m_pageImage;
}

std::optional<QPointF> PreviewWindow::pagePoint(QPoint viewPoint) const
{
    if (m_current < 1)
        return std::nullopt;
    // The size of the picture actually shown is used, not one recomputed from the current zoom.
    const QSize shown = m_pageImage->pixmap().size();
    if (shown.isEmpty())
        return std::nullopt;
    // The picture is centred in the view.
    const QPoint corner((m_pageImage->width() - shown.width()) / 2,
                        (m_pageImage->height() - shown.height()) / 2);
    const QPoint inPicture = viewPoint - corner;
    if (!QRect(QPoint(0, 0), shown).contains(inPicture))
        return std::nullopt;
    // The scale of the picture shown (the view may have changed size since it was drawn).
    const double pixelsPerMm = shown.width() / m_pages[std::size_t(m_current - 1)].size.width();
    return QPointF(inPicture.x() / pixelsPerMm, inPicture.y() / pixelsPerMm);
}

QPoint PreviewWindow::viewPoint(QPointF pagePoint) const
{
    const QSize shown = m_pageImage->pixmap().size();
    if (m_current < 1 || shown.isEmpty())
        return {};
    const QPoint corner((m_pageImage->width() - shown.width()) / 2,
                        (m_pageImage->height() - shown.height()) / 2);
    // The inverse of pagePoint, using the same corner and scale.
    const double pixelsPerMm = shown.width() / m_pages[std::size_t(m_current - 1)].size.width();
    return corner
           + QPoint(qRound(pagePoint.x() * pixelsPerMm), qRound(pagePoint.y() * pixelsPerMm));
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The view gets its size after the window's own resize: the page width is taken from it.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fitWidth) {
        render();
        // Returning false lets the viewport handle its resize as usual.
        return false;
    }
    if (watched == m_pageImage && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (const std::optional<QPointF> point = pagePoint(mouse->position().toPoint())) {
            if (const TextPrimitive *text = textAt(m_pages[std::size_t(m_current - 1)], *point))
                Q_EMIT textActivated(*text);
        }
        // The double click is consumed whether or not it hit a text.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString PreviewWindow::defaultPdfFileName() const
{
    QString name;
    // Only letters, digits, '_' and '-' are kept: " BAL/ANX 01 " becomes "BALANX01".
    for (const QChar c : m_documentName.trimmed()) // a code never names a folder
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            name += c;
    if (name.isEmpty())
        name = QStringLiteral("Relatorio");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(name + QStringLiteral(".pdf"));
}

bool PreviewWindow::saveAsPdf()
{
    const QString fileName = m_dialogs.saveFileName(this, defaultPdfFileName());
    if (fileName.isEmpty())
        return false;
    // The user is asked first, so a cancel costs no layout; all pages are then laid out, because
    // the export is given only m_pages.
    completePages();
    QString error;
    if (!exportPdf(m_pages, fileName, &error)) {
        m_dialogs.showError(this, error);
        return false;
    }
    return true;
}

bool PreviewWindow::print()
{
    // The printer's own resolution is what printPages passes as dpi to the page painter.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("VELQ"));
    if (!m_dialogs.setUpPrinter(this, printer))
        return false;
    completePages();
    if (!printPages(m_pages, printer)) {
        // printPages gives no reason for a failure, so a fixed message is shown.
        m_dialogs.showError(this, QStringLiteral("Não foi possível imprimir o relatório."));
        return false;
    }
    return true;
}

} // namespace tessela::report

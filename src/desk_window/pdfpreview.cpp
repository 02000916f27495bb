// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdfpreview.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessela::desk {

// The constructor only starts pdftoppm and returns, so the dialog opens at once and the pages
// arrive later through pagesDrawn. pdftoppm writes one PNG per page into the temporary folder
// m_dir, named from the prefix "pagina", at 96 dpi.
PdfPreview::PdfPreview(const QString &fileName, QWidget *parent)
    : QDialog(parent)
    , m_fileName(fileName)
    , m_process(new QProcess(this))
    , m_scroll(new QScrollArea(this))
    , m_page(new QLabel(this))
    , m_status(new QLabel(this))
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
{
    setObjectName(QStringLiteral("PdfPreview"));
    setWindowTitle(QStringLiteral("Visualizar - ") + QFileInfo(fileName).fileName());
    setAttribute(Qt::WA_DeleteOnClose);
    m_previous->setText(QStringLiteral("◀"));
    m_previous->setToolTip(QStringLiteral("Página anterior"));
    m_next->setText(QStringLiteral("▶"));
    m_next->setToolTip(QStringLiteral("Próxima página"));
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_current - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_current + 1); });
    m_page->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_page);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    bar->addWidget(m_status, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    resize(900, 1000);

    m_status->setText(QStringLiteral("Abrindo ") + fileName + QStringLiteral("…"));
    connect(m_process, &QProcess::finished, this, &PdfPreview::pagesDrawn);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that never starts emits no finished signal, so pagesDrawn is called here to
        // end the loading and show why nothing opened.
        if (error == QProcess::FailedToStart)
            pagesDrawn();
    });
    m_process->start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), fileName,
                      QDir(m_dir.path()).filePath(QStringLiteral("pagina"))});
    // With no pages yet this sets m_current to 0, disables both buttons and leaves the "Abrindo …"
    // text in place.
    showPage(0);
}

PdfPreview::~PdfPreview()
{
    // The process is killed and awaited for up to a second, so that it does not keep writing into
    // the temporary folder as the dialog goes away.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

bool PdfPreview::isLoading() const
{
    return m_process->state() != QProcess::NotRunning;
}

void PdfPreview::pagesDrawn()
{
    // Whatever PNGs are in the folder are read, so a run that failed part way still shows the
    // pages it drew.
    QStringList files = QDir(m_dir.path()).entryList({QStringLiteral("pagina-*.png")}, QDir::Files);
    // pagina-1.png … or pagina-01.png …: in page order by number.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const auto number = [](const QString &name) {
            // The page number comes from the name: "pagina-07.png" gives "07.png", then "07", then
            // 7. Padded and unpadded names sort alike, where a plain text sort would put pagina-10
            // before pagina-2.
            return name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
        };
        return number(a) < number(b);
    });
    m_pages.clear();
    for (const QString &file : files)
        m_pages.push_back(QImage(QDir(m_dir.path()).filePath(file)));
    if (m_pages.empty()) {
        // The reason comes from pdftoppm's stderr, or else from QProcess's error text, as when the
        // program could not be started.
        QString why = QString::fromLocal8Bit(m_process->readAllStandardError()).trimmed();
        if (why.isEmpty())
            why = m_process->errorString();
        m_status->setText(
            QStringLiteral("Não foi possível abrir %1 (pdftoppm: %2)").arg(m_fileName, why));
    }
    // This moves to page 1, or leaves the failure text when no page was read.
    showPage(1);
    // The signal carries 0 when nothing could be shown.
    Q_EMIT loaded(pageCount());
}

void PdfPreview::showPage(int number)
{
    if (m_pages.empty()) {
        m_current = 0;
        m_previous->setEnabled(false);
        m_next->setEnabled(false);
        return;
    }
    // Out-of-range requests are pulled back to the ends: 7 on a five-page file shows page 5, and 0
    // shows page 1. m_current is 1-based, hence the index m_current - 1.
    m_current = std::clamp(number, 1, pageCount());
    m_page->setPixmap(QPixmap::fromImage(m_pages[std::size_t(m_current - 1)]));
    m_status->setText(statusText());
    m_previous->setEnabled(m_current > 1);
    m_next->setEnabled(m_current < pageCount());
}

QString PdfPreview::statusText() const
{
    // With no pages, the label's own text stands: "Abrindo …" while loading, the failure after.
    if (m_pages.empty())
        return m_status->text();
    return QStringLiteral("%1 - página %2 de %3")
        .arg(QFileInfo(m_fileName).fileName())
        .arg(m_current)
        .arg(pageCount());
}

} // namespace tessela::desk

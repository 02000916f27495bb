// SPDX-License-Identifier: GPL-3.0-or-later

#include "summarypreview.h"

#include "previewwindow.h"

#include <QVBoxLayout>

namespace tessela::desk {

SummaryPreview::SummaryPreview(std::unique_ptr<DeskSummary> summary, QWidget *parent)
    : QDialog(parent)
    , m_summary(std::move(summary))
{
    setObjectName(QStringLiteral("ResumoFechamento"));
    setWindowTitle(QStringLiteral("Resumo do fechamento"));
    runs::TwinHeader header;
    header.code = DeskSummary::code();
    header.title = m_summary->title();
    // The header's code and title travel with the dialogs, so a save from the preview writes the
    // CSV and JSON twins beside the PDF. m_dialogs must exist before the preview, which takes it
    // by reference.
    m_dialogs = std::make_unique<runs::TwinSavingDialogs>(m_qtDialogs, m_summary->report(), header);
    m_preview = new report::PreviewWindow(m_summary->report(), *m_dialogs, this);
    m_preview->zoomToPageWidth();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    resize(1000, 760);
}

// The preview goes first: it reads the report the summary holds.
SummaryPreview::~SummaryPreview()
{
    // Members are destroyed before ~QWidget deletes the children, so without this the preview
    // would outlive m_dialogs and m_summary.
    delete m_preview;
}

} // namespace tessela::desk

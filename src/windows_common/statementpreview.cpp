// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementpreview.h"

#include "previewwindow.h"
#include "statementform.h"
#include "tracewindow.h"
#include "twinsavingdialogs.h"

#include <QVBoxLayout>

namespace tessela::runs {

// Wraps a report's PreviewWindow in a dialog that opens maximised and modal. The constructor picks
// the dialogs behind the preview's buttons: the plain Qt ones, or TwinSavingDialogs built over
// them when the settings carry twins. It then sets the document name and the zoom.
// showStatementPreview fills the settings from the statement and the header, and hooks the trace
// windows before exec blocks.
StatementPreview::StatementPreview(const report::Report &report, const PreviewSettings &settings,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Visualizar"));
    setWindowTitle(QStringLiteral("Visualizar"));
    report::PreviewDialogs *dialogs = &m_qtDialogs;
    // m_qtDialogs is declared before m_twinDialogs, so the dialogs being wrapped are built before
    // the wrapper and destroyed after it.
    if (settings.twins) {
        m_twinDialogs = std::make_unique<TwinSavingDialogs>(m_qtDialogs, report, *settings.twins);
        dialogs = m_twinDialogs.get();
    }
    m_preview = std::make_unique<report::PreviewWindow>(report, *dialogs, this);
    m_preview->setDocumentName(settings.documentName);
    // A zoom of 0 or less fits the page width.
    if (settings.zoomPercent > 0)
        m_preview->setZoomPercent(settings.zoomPercent);
    else
        m_preview->zoomToPageWidth();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview.get());
}

StatementPreview::~StatementPreview() = default;

void StatementPreview::execMaximised()
{
    // The state is set before exec so that the dialog opens maximised.
    setWindowState(Qt::WindowMaximized);
    exec();
}

void showPreview(QWidget *parent, const report::Report &report, const PreviewSettings &settings)
{
    StatementPreview dialog(report, settings, parent);
    dialog.execMaximised();
}

void showStatementPreview(QWidget *parent, Statement &statement,
                          const sql::ConnectionParams &params, Interaction &interaction,
                          const TwinHeader &header)
{
    PreviewSettings settings;
    settings.documentName = header.code;
    settings.zoomPercent = statement.previewZoomPercent();
    settings.twins = header;
    StatementPreview dialog(statement.report(), settings, parent);
    openTracesFromPreview(dialog.preview(), statement, params, interaction);
    dialog.execMaximised();
}

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desksummary.h"
#include "previewdialogs.h"
#include "twinsavingdialogs.h"

#include <QDialog>

#include <memory>

namespace tessela::report {
class PreviewWindow;
}

namespace tessela::desk {

// The preview of the desk's summary: printed from there, or saved as PDF with its CSV and JSON
// twins beside it. It owns the summary it shows.
class SummaryPreview : public QDialog
{
    Q_OBJECT
public:
    SummaryPreview(std::unique_ptr<DeskSummary> summary, QWidget *parent = nullptr);
    ~SummaryPreview() override;

    DeskSummary &summary() { return *m_summary; }
    report::PreviewWindow *preview() const { return m_preview; }

private:
    std::unique_ptr<DeskSummary> m_summary;
    report::QtPreviewDialogs m_qtDialogs;
    std::unique_ptr<runs::TwinSavingDialogs> m_dialogs;
    report::PreviewWindow *m_preview;
};

} // namespace tessela::desk

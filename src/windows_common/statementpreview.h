// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "opendata.h"
#include "previewdialogs.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace tessela {

class Interaction;
class Statement;

namespace report {
class PreviewWindow;
class Report;
} // namespace report

namespace sql {
struct ConnectionParams;
}

namespace runs {

class TwinSavingDialogs;

// How a report opens in the preview.
struct PreviewSettings
{
    // The name "Salvar PDF" proposes, without its extension ("BAL_ANX01", "restos_registro").
    QString documentName;
    // The zoom it opens at, as a percentage of the real size; 0 fits the page's width.
    int zoomPercent = 0;
    // When given, saving the PDF also writes its CSV and JSON twins beside it, under this header.
    std::optional<TwinHeader> twins;
};

// "Visualizar": the preview of a printed report in a window of its own, with the questions of its
// buttons asked in real dialogs. The report must outlive the window.
class StatementPreview : public QDialog
{
    Q_OBJECT
public:
    StatementPreview(const report::Report &report, const PreviewSettings &settings,
                     QWidget *parent = nullptr);
    ~StatementPreview() override;

    report::PreviewWindow &preview() const { return *m_preview; }
    // Opens maximised and modal; returns when the user closes it.
    void execMaximised();

private:
    report::QtPreviewDialogs m_qtDialogs;
    std::unique_ptr<TwinSavingDialogs> m_twinDialogs;
    // Destroyed first: it asks the dialogs above.
    std::unique_ptr<report::PreviewWindow> m_preview;
};

// The report in the preview, maximised and modal over parent.
void showPreview(QWidget *parent, const report::Report &report, const PreviewSettings &settings);

// A statement's print in the preview, maximised and modal over parent: at the zoom the statement
// asks for (else the page's width), "Salvar PDF" proposing the header's code and writing the
// twins beside the PDF, and a double click on an amount opening its trace, read through a
// connection of its own made from params.
void showStatementPreview(QWidget *parent, Statement &statement,
                          const sql::ConnectionParams &params, Interaction &interaction,
                          const TwinHeader &header);

} // namespace runs
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "opendata.h"
#include "previewdialogs.h"

namespace tessela::runs {

// The preview's questions with one addition: when the user saves the PDF, its CSV and JSON
// twins are written beside it under the same name ("Anexo.pdf", "Anexo.csv", "Anexo.json").
// Every other question goes to the dialogs it wraps, which must outlive it, as must the report.
class TwinSavingDialogs : public report::PreviewDialogs
{
public:
    TwinSavingDialogs(report::PreviewDialogs &dialogs, const report::Report &report,
                      TwinHeader header);

    QString saveFileName(QWidget *parent, const QString &proposed) override;
    bool setUpPrinter(QWidget *parent, QPrinter &printer) override;
    void showError(QWidget *parent, const QString &message) override;

private:
    report::PreviewDialogs &m_dialogs;
    const report::Report &m_report;
    TwinHeader m_header;
};

} // namespace tessela::runs

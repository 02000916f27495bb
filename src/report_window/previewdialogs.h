// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace tessela::report {

// The questions the preview asks the user, behind one interface so that tests and batch runs
// answer them without dialogs.
class PreviewDialogs
{
public:
    virtual ~PreviewDialogs() = default;
    // The file to save the PDF in, starting from proposed; empty when the user cancels.
    virtual QString saveFileName(QWidget *parent, const QString &proposed) = 0;
    // Lets the user choose and set up a printer; false when cancelled.
    virtual bool setUpPrinter(QWidget *parent, QPrinter &printer) = 0;
    virtual void showError(QWidget *parent, const QString &message) = 0;
};

// The real dialogs: a file dialog ("Arquivos PDF (*.pdf)"), the print dialog and a message box
// titled "Atenção".
class QtPreviewDialogs : public PreviewDialogs
{
public:
    QString saveFileName(QWidget *parent, const QString &proposed) override;
    bool setUpPrinter(QWidget *parent, QPrinter &printer) override;
    void showError(QWidget *parent, const QString &message) override;
};

} // namespace tessela::report

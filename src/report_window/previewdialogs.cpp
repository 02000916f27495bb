// SPDX-License-Identifier: GPL-3.0-or-later

#include "previewdialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace tessela::report {

// Returns the path as the file dialog gives it; an empty string means the user cancelled, and
// saveAsPdf then saves nothing.
QString QtPreviewDialogs::saveFileName(QWidget *parent, const QString &proposed)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar relatório"), proposed,
                                        QStringLiteral("Arquivos PDF (*.pdf)"));
}

bool QtPreviewDialogs::setUpPrinter(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // Only acceptance counts: a rejected or closed dialog returns false, so the caller prints
    // nothing.
    return dialog.exec() == QDialog::Accepted;
}

void QtPreviewDialogs::showError(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, QStringLiteral("Atenção"), message);
}

} // namespace tessela::report

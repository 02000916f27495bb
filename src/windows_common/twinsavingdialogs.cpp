// SPDX-License-Identifier: GPL-3.0-or-later

#include "twinsavingdialogs.h"

#include <QFileInfo>

namespace tessela::runs {

// The wrapped dialogs, the report and the header are kept for later calls; only the header is
// copied, so the dialogs and the report must outlive this object.
TwinSavingDialogs::TwinSavingDialogs(report::PreviewDialogs &dialogs, const report::Report &report,
                                     TwinHeader header)
    : m_dialogs(dialogs)
    , m_report(report)
    , m_header(std::move(header))
{}

// The name comes from the wrapped dialogs and goes back unchanged, so the preview still saves its
// PDF there; an empty name (a cancelled dialog) writes no twins.
QString TwinSavingDialogs::saveFileName(QWidget *parent, const QString &proposed)
{
    const QString fileName = m_dialogs.saveFileName(parent, proposed);
    if (fileName.isEmpty())
        return fileName;
    const QFileInfo info(fileName);
    // For example "/tmp/Anexo.PDF" gives the base "/tmp/Anexo", since the suffix is compared
    // case-insensitively; a name with any other suffix is used whole as the base.
    const QString base = info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
                             ? info.path() + QLatin1Char('/') + info.completeBaseName()
                             : fileName;
    QString error;
    // A failed twin write is only reported: the PDF name is still returned, so the PDF itself is
    // saved either way.
    if (!writeTwins(m_report, m_header, OutputFormats{false, true, true, false}, base, &error))
        m_dialogs.showError(parent, error);
    return fileName;
}

bool TwinSavingDialogs::setUpPrinter(QWidget *parent, QPrinter &printer)
{
    return m_dialogs.setUpPrinter(parent, printer);
}

void TwinSavingDialogs::showError(QWidget *parent, const QString &message)
{
    m_dialogs.showError(parent, message);
}

} // namespace tessela::runs

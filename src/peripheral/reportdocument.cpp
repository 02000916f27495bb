// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportdocument.h"

#include <QDir>
#include <QFile>

namespace tessela {

// Gives the path of Relatorio.rtf in the documents folder, first copying the template folder's
// file of that name there when only the template exists; a failed copy goes unreported.
QString prepareReportDocument(const QString &documentsFolder, const QString &templateFolder)
{
    const QString name = QStringLiteral("Relatorio.rtf");
    const QString document = QDir(documentsFolder).filePath(name);
    if (!QFile::exists(document)) {
        const QString model = QDir(templateFolder).filePath(name);
        if (QFile::exists(model))
            QFile::copy(model, document);
    }
    return document;
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "page.h"

#include <QString>

#include <memory>
#include <vector>

namespace tessela::report {

class Report;

// The document information every exported report carries.
struct PdfInfo
{
    QString title = QStringLiteral("VELQ");
    QString author = QStringLiteral("Vestrani");
    QString creator = QStringLiteral("Vestrani");
};

// Writes pages into a PDF file as they come (nothing but the current page is held), with the
// bundled fonts embedded. The pages go to a temporary file beside the target; finish() completes
// it, adds the author to its information dictionary (Qt's writer has no author field; an
// incremental update appends it) and renames it over the target. A document destroyed before
// finish() (or a failing one) removes its temporary file and leaves the target as it was.
class PdfDocument
{
public:
    explicit PdfDocument(QString fileName, PdfInfo info = {});
    ~PdfDocument();
    void addPage(const Page &page, int pageCount);
    // False (with errorText set) when the file could not be written.
    bool finish();
    QString errorText() const { return m_error; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    QString m_error;
};

// Exports a whole report, paginating it while writing (two passes when it prints the page count).
bool exportPdf(const Report &report, const QString &fileName, QString *error = nullptr,
               const PdfInfo &info = {});
// Exports pages already laid out (the preview's).
bool exportPdf(const std::vector<Page> &pages, const QString &fileName, QString *error = nullptr,
               const PdfInfo &info = {});

// Appends an incremental update to a finished PDF whose information dictionary lacks entries:
// a new information object with every entry of info, a cross-reference section for it and a
// trailer pointing back to the previous one. False when the file is not a PDF this can extend.
bool setPdfInfo(const QString &fileName, const PdfInfo &info);

} // namespace tessela::report

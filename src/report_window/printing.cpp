// SPDX-License-Identifier: GPL-3.0-or-later

#include "printing.h"

#include "pagepainter.h"
#include "report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace tessela::report {

namespace {

void setPrinterPage(QPrinter &printer, const Page &page)
{
    // A landscape page is a portrait paper turned, as printer drivers expect it.
    const bool landscape = page.size.width() > page.size.height();
    // A 297 × 210 mm page becomes 210 × 297 mm paper turned to landscape; FuzzyMatch lets a near
    // size match a standard paper, and zero margins keep the origin at the paper's corner.
    const QPageSize size(landscape ? page.size.transposed() : page.size, QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    printer.setPageLayout(QPageLayout(size,
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

} // namespace

bool printPages(const std::vector<Page> &pages, QPrinter &printer)
{
    // An empty list succeeds without opening the printer.
    if (pages.empty())
        return true;
    printer.setFullPage(true);
    // The first page's layout is set before begin() and each later one before newPage(), so pages
    // of different sizes each get their own paper.
    setPrinterPage(printer, pages.front());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PagePainter pagePainter;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            setPrinterPage(printer, pages[i]);
            printer.newPage();
        }
        // Every page gets the full count, as all pages are laid out here.
        pagePainter.paint(painter, pages[i], int(pages.size()), printer.resolution());
    }
    return painter.end();
}

bool printReport(const Report &report, QPrinter &printer)
{
    return printPages(report.pages(), printer);
}

} // namespace tessela::report

#include "textdump.h"

#include "pagepainter.h"
#include "report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace tessela::report {

QString pageText(const Page &page, int pageCount)
{
    struct Piece
    {
        double top;
        double x;
        QString text;
    };
    std::vector<Piece> pieces;
    for (const auto &p : page.primitives)
        if (const auto *t = std::get_if<TextPrimitive>(&p)) {
            const QString text = resolvedText(*t, page.number, pageCount);
            if (!text.isEmpty())
                pieces.push_back({t->box.top(), t->box.left(), text});
        }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece &a, const Piece &b) { return a.top < b.top; });
    QString out = QStringLiteral("--- page %1/%2 ---\n")
                      .arg(page.number)
                      .arg(pageCount < 0 ? QStringLiteral("?") : QString::number(pageCount));
    std::size_t i = 0;
    while (i < pieces.size()) {
        std::size_t j = i + 1;
        while (j < pieces.size() && pieces[j].top - pieces[i].top < 0.5)
            ++j;
        std::stable_sort(pieces.begin() + std::ptrdiff_t(i), pieces.begin() + std::ptrdiff_t(j),
                         [](const Piece &a, const Piece &b) { return a.x < b.x; });
        QStringList row;
        for (std::size_t k = i; k < j; ++k)
            row << pieces[k].text;
        out += row.join(QLatin1String(" | ")) + QLatin1Char('\n');
        i = j;
    }
    return out;
}

QString textDump(const std::vector<Page> &pages)
{
    QString out;
    for (const Page &page : pages)
        out += pageText(page, int(pages.size()));
    return out;
}

QString textDump(const Report &report)
{
    return textDump(report.pages());
}

namespace {

void setPrinterPage(QPrinter &printer, const Page &page)
{
    // A landscape page is a portrait paper turned, as printer drivers expect it.
    const bool landscape = page.size.width() > page.size.height();
    const QPageSize size(landscape ? page.size.transposed() : page.size, QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    printer.setPageLayout(QPageLayout(size,
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

} // namespace

bool printPages(const std::vector<Page> &pages, QPrinter &printer)
{
    if (pages.empty())
        return true;
    printer.setFullPage(true);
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
        pagePainter.paint(painter, pages[i], int(pages.size()), printer.resolution());
    }
    return painter.end();
}

bool printReport(const Report &report, QPrinter &printer)
{
    return printPages(report.pages(), printer);
}

} // namespace tessela::report

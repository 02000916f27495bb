// SPDX-License-Identifier: GPL-3.0-or-later

#include "textdump.h"

#include "report.h"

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
            // Texts are resolved with this page's number and the given count, so page placeholders
            // appear filled. Texts that resolve empty are dropped and add no empty " | " cells.
            const QString text = resolvedText(*t, page.number, pageCount);
            if (!text.isEmpty())
                pieces.push_back({t->box.top(), t->box.left(), text});
        }
    // Stable sorting keeps the primitives' order among texts with equal tops.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece &a, const Piece &b) { return a.top < b.top; });
    QString out = QStringLiteral("--- page %1/%2 ---\n")
                      .arg(page.number)
                      .arg(pageCount < 0 ? QStringLiteral("?") : QString::number(pageCount));
    std::size_t i = 0;
    while (i < pieces.size()) {
        std::size_t j = i + 1;
        // Rows are measured from the row's first piece, not chained. Example: tops 10.0, 10.3 and
        // 10.6 give two rows, since 10.6 − 10.0 is 0.6, though 10.6 lies within 0.5 of 10.3.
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

} // namespace tessela::report

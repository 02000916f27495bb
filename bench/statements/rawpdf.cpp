// SPDX-License-Identifier: GPL-3.0-or-later

#include "rawpdf.h"

#include "fonts.h"

#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tessela::bench {

namespace {
constexpr int resolution = 7200; // the engine's PDF resolution: the same glyph advances
constexpr double mmPerInch = 25.4;
} // namespace

void drawPagesStraight(const std::vector<report::Page> &pages, const QString &fileName)
{
    using namespace report;
    QPdfWriter writer(fileName);
    writer.setResolution(resolution);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Every page is written at the first page's size; an empty list keeps the writer's default
    // size and draws nothing.
    if (!pages.empty())
        writer.setPageSize(
            QPageSize(pages.front().size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    // Converts page millimetres to device units: 7200 / 25.4 is about 283.46 units per millimetre,
    // so x = 10 mm lands at about 2834.6.
    const double k = resolution / mmPerInch;
    QHash<QString, QFont> fonts;
    const int count = int(pages.size());
    for (const Page &page : pages) {
        // The writer starts with a page already open, so a new one is added only from page number
        // 2 on; this assumes the numbers start at 1.
        if (page.number > 1)
            writer.newPage();
        for (const Primitive &primitive : page.primitives) {
            if (const auto *text = std::get_if<TextPrimitive>(&primitive)) {
                const FontSpec &fontSpec = text->font;
                // One cached font per name, size, bold and italic; a bold 10-point face keys as
                // its name + "10b-", and makeFont runs once for each new key.
                const QString key = fontSpec.name + QString::number(fontSpec.pointSize)
                                    + QLatin1Char(fontSpec.bold ? 'b' : '-')
                                    + QLatin1Char(fontSpec.italic ? 'i' : '-');
                auto font = fonts.find(key);
                if (font == fonts.end())
                    font = fonts.insert(key, makeFont(fontSpec));
                painter.setFont(*font);
                painter.setPen(text->color);
                // Text with a page pattern is resolved with this page's number and the total page
                // count; plain text is drawn as it is.
                painter.drawText(QPointF(text->x * k, text->baseline * k),
                                 text->pagePattern.isEmpty()
                                     ? text->text
                                     : resolvedText(*text, page.number, count));
            } else if (const auto *line = std::get_if<LinePrimitive>(&primitive)) {
                // The pen width is in millimetres too, so it is scaled by k.
                painter.setPen(QPen(line->color, line->width * k));
                painter.drawLine(QLineF(line->line.p1() * k, line->line.p2() * k));
            } else if (const auto *rect = std::get_if<RectPrimitive>(&primitive)) {
                const QRectF area(rect->rect.topLeft() * k, rect->rect.size() * k);
                // An invalid colour means no fill or no outline; the fill goes first so the
                // outline lies on top.
                if (rect->fill.isValid())
                    painter.fillRect(area, rect->fill);
                if (rect->outline.isValid()) {
                    painter.setPen(QPen(rect->outline, rect->width * k));
                    // Clears any brush left from earlier drawing, so drawRect draws only the
                    // outline.
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(area);
                }
            } else if (const auto *image = std::get_if<ImagePrimitive>(&primitive)) {
                painter.drawImage(QRectF(image->rect.topLeft() * k, image->rect.size() * k),
                                  image->image);
            }
        }
    }
    painter.end();
}

} // namespace tessela::bench

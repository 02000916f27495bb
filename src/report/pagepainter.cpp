// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagepainter.h"

#include <QPainter>

namespace tessela::report {

namespace {
constexpr double mmPerInch = 25.4;

// Solid, and any value the switch does not return for, falls through to a solid pen.
Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Dotted:
        return Qt::DotLine;
    case LineStyle::Dashed:
        return Qt::DashLine;
    case LineStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}
} // namespace

const QFont &PagePainter::font(const FontSpec &fontSpec)
{
    // Consecutive texts often share a font, so a match with the last spec skips building the key
    // string and the hash lookup.
    if (m_last && fontSpec == m_lastSpec)
        return *m_last;
    // The key joins the name, the point size and one character per style flag. For example, "Sans"
    // at 10 points, bold only, gives "Sans|10b--".
    const QString key = fontSpec.name + QLatin1Char('|') + QString::number(fontSpec.pointSize)
                        + QLatin1Char(fontSpec.bold ? 'b' : '-')
                        + QLatin1Char(fontSpec.italic ? 'i' : '-')
                        + QLatin1Char(fontSpec.underline ? 'u' : '-');
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.insert(key, makeFont(fontSpec));
    m_lastSpec = fontSpec;
    m_last = &it.value();
    return *m_last;
}

void PagePainter::paint(QPainter &painter, const Page &page, int pageCount, double dpi)
{
    // For example, 300 dpi gives about 11.81 device units per millimetre, and the PDF's 7200 gives
    // about 283.46. Every coordinate, width and size below is multiplied by k.
    const double k = dpi / mmPerInch; // device pixels per millimetre
    QPen pen;
    // A flat cap ends a line exactly at its endpoints instead of extending it by half the pen
    // width.
    pen.setCapStyle(Qt::FlatCap);
    QColor currentTextColor;
    // Text uses a plain colour pen. textPenSet is cleared whenever a line or outline installs the
    // shared pen, so the next text sets its colour again even if it did not change.
    bool textPenSet = false;
    for (const Primitive &primitive : page.primitives) {
        if (const auto *t = std::get_if<TextPrimitive>(&primitive)) {
            const QFont &f = font(t->font);
            if (painter.font() != f)
                painter.setFont(f);
            if (!textPenSet || currentTextColor != t->color) {
                painter.setPen(t->color);
                currentTextColor = t->color;
                textPenSet = true;
            }
            double x = t->x;
            QString text = t->text;
            // Page values are only known now. The resolved text is measured with the same measurer
            // as the layout, and x is recomputed from the box for right and centre alignment;
            // left-aligned text keeps its laid-out x.
            if (!t->pagePattern.isEmpty()) {
                text = resolvedText(*t, page.number, pageCount);
                const double w = m_measurer.width(t->font, text);
                if (t->alignment == Alignment::Right)
                    x = t->box.right() - w;
                else if (t->alignment == Alignment::Center)
                    x = t->box.center().x() - w / 2;
            }
            painter.drawText(QPointF(x * k, t->baseline * k), text);
        } else if (const auto *l = std::get_if<LinePrimitive>(&primitive)) {
            pen.setColor(l->color);
            pen.setWidthF(l->width * k);
            pen.setStyle(penStyle(l->style));
            painter.setPen(pen);
            textPenSet = false;
            painter.drawLine(QLineF(l->line.p1() * k, l->line.p2() * k));
        } else if (const auto *r = std::get_if<RectPrimitive>(&primitive)) {
            const QRectF rect(r->rect.topLeft() * k, r->rect.size() * k);
            // Filling comes before the outline so the outline is drawn on top of the fill.
            if (r->fill.isValid())
                painter.fillRect(rect, r->fill);
            if (r->outline.isValid()) {
                pen.setColor(r->outline);
                pen.setWidthF(r->width * k);
                pen.setStyle(Qt::SolidLine);
                painter.setPen(pen);
                // With no brush, drawRect only strokes, so it does not refill the rectangle with a
                // leftover brush.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
                textPenSet = false;
            }
        } else if (const auto *i = std::get_if<ImagePrimitive>(&primitive)) {
            // The image is scaled to fill the rectangle in device units.
            painter.drawImage(QRectF(i->rect.topLeft() * k, i->rect.size() * k), i->image);
        }
    }
}

} // namespace tessela::report

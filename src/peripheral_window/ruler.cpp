// SPDX-License-Identifier: GPL-3.0-or-later

#include "ruler.h"

#include "rulerformulas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace tessela {

Ruler::Ruler(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Ruler"));
    // Places the markers for zero indents. The widget does not have its final width yet, so the
    // right marker is placed again by resizeEvent once the size is known.
    setIndents(0, 0, 0);
}

QString Ruler::caption() const
{
    // A tab followed by a bar, repeated 100 times.
    return QStringLiteral("\t|").repeated(100);
}

QSize Ruler::sizeHint() const
{
    return {400, 26};
}

void Ruler::setIndents(int first, int left, int right)
{
    m_indents = {first, left, right};
    // The offset is MarkerWidth / 2, which is 5. The right marker is measured back from the
    // current width, so it has to be placed again whenever the width changes (see resizeEvent).
    const int off = dragOffset();
    m_left[FirstIndent] = ruler::firstMarkerLeft(first, off);
    m_left[LeftIndent] = ruler::leftMarkerLeft(first, left, off);
    m_left[RightIndent] = ruler::rightMarkerLeft(width(), right, off);
    update();
}

void Ruler::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setIndents(m_indents[0], m_indents[1], m_indents[2]);
}

void Ruler::pressMarker(Marker marker)
{
    m_dragging = marker;
}

void Ruler::moveMarker(int x)
{
    // Moves are ignored until a press has landed on a marker.
    if (m_dragging < 0)
        return;
    // x is the marker's left side. mouseMoveEvent subtracts dragOffset, so the marker stays
    // centred on the cursor.
    m_left[m_dragging] = x;
    update();
}

void Ruler::releaseMarker()
{
    if (m_dragging < 0)
        return;
    // The left indent is read relative to the first-line indent just computed. Storing the result
    // in m_indents keeps the dragged position through a later resize.
    m_dragging = -1;
    const int off = dragOffset();
    const int first = ruler::firstIndent(m_left[FirstIndent], off);
    const int left = ruler::leftIndent(m_left[LeftIndent], off, first);
    const int right = ruler::rightIndent(width(), off, m_left[RightIndent]);
    m_indents = {first, left, right};
    Q_EMIT indentsChosen(first, left, right);
}

QRect Ruler::markerRect(Marker marker) const
{
    // The first-line marker takes the top half and the other two take the bottom half. For
    // example, at height 26 h is 13, so the top marker covers y 0–12 and the bottom markers cover
    // y 13–25.
    const int h = height() / 2;
    return marker == FirstIndent ? QRect(m_left[marker], 0, MarkerWidth, h)
                                 : QRect(m_left[marker], height() - h, MarkerWidth, h);
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().color(QPalette::Mid));
    // The caption's tab marks: one bar at each default tab stop (half an inch).
    for (int x = ruler::Gutter; x < width(); x += 48)
        p.drawLine(x, height() / 3, x, 2 * height() / 3);
    p.setPen(palette().color(QPalette::Text));
    p.setBrush(palette().button());
    for (const Marker m : {FirstIndent, LeftIndent, RightIndent}) {
        const QRect r = markerRect(m);
        QPolygon triangle;
        if (m == FirstIndent)
            triangle << r.topLeft() << r.topRight() << QPoint(r.center().x(), r.bottom());
        else
            triangle << r.bottomLeft() << r.bottomRight() << QPoint(r.center().x(), r.top());
        p.drawPolygon(triangle);
    }
}

void Ruler::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Markers are tested in the order first, left, right, and the first hit wins. A press that
    // misses every marker changes nothing.
    for (const Marker m : {FirstIndent, LeftIndent, RightIndent})
        if (markerRect(m).contains(at)) {
            pressMarker(m);
            return;
        }
}

void Ruler::mouseMoveEvent(QMouseEvent *event)
{
    moveMarker(event->position().toPoint().x() - dragOffset());
}

void Ruler::mouseReleaseEvent(QMouseEvent *)
{
    releaseMarker();
}

} // namespace tessela

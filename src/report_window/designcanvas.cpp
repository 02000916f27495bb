// SPDX-License-Identifier: GPL-3.0-or-later

#include "designcanvas.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tessela::report {

namespace {
// Item geometry is in millimetres, so this turns the device's logical dots per inch into pixels
// per millimetre.
constexpr double mmPerInch = 25.4;
// The handle's side and also the reach of a press that grabs it. Both are in millimetres, so they
// grow and shrink with the zoom.
constexpr double handleMm = 1.5;
const QColor selectionColour(0, 120, 215);

// The x position comes from the measured text width and the alignment. For example, in a box from
// 10 to 50 mm holding text 12 mm wide, Right gives x = 38, Center gives 30 − 6 = 24, and Left
// gives 10. The baseline is the box top plus the font ascent, so text hangs from the top of the
// box.
TextPrimitive textAt(const ReportItem &item, const QString &text, TextMeasurer &measurer)
{
    TextPrimitive t;
    t.box = item.geometry;
    t.text = text;
    t.font = item.font;
    t.color = item.color;
    t.alignment = item.alignment;
    const double width = measurer.width(item.font, text);
    t.x = item.alignment == Alignment::Right    ? item.geometry.right() - width
          : item.alignment == Alignment::Center ? item.geometry.center().x() - width / 2
                                                : item.geometry.left();
    t.baseline = item.geometry.top() + measurer.ascent(item.font);
    return t;
}
} // namespace

DesignCanvas::DesignCanvas(DesignDocument &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
    // Strong focus lets the arrow keys and Delete reach keyPressEvent after a click.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // With tracking off, mouseMoveEvent arrives only while a button is held, which is the only
    // time a drag is running.
    setMouseTracking(false);
}

void DesignCanvas::setZoom(double zoom)
{
    // Zoom is kept between 0.25 and 4. The widget is resized to the new size hint so that the
    // surrounding scroll area follows.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

double DesignCanvas::pixelsPerMm() const
{
    // For example, at 96 dpi and zoom 1 this gives 96 / 25.4 ≈ 3.78 px per mm.
    return logicalDpiX() * m_zoom / mmPerInch;
}

double DesignCanvas::bandHeightPx(const BandRef &band) const
{
    // A band of zero height still gets a 2 px strip, so it stays visible and can be clicked.
    return std::max(2.0, m_document.band(band).height * pixelsPerMm());
}

// The bands are stacked in document order, each one under its caption strip. For example, with 16
// px strips and a first band 20 px high, the first area starts at 16 and the second at 16 + 20 +
// 16 = 52. A band that is not found gets the total height.
double DesignCanvas::bandTop(const BandRef &band) const
{
    double y = 0;
    for (const BandRef &b : m_document.bands()) {
        y += captionHeight;
        if (b == band)
            return y;
        y += bandHeightPx(b);
    }
    return y;
}

QSize DesignCanvas::sizeHint() const
{
    double height = 0;
    for (const BandRef &b : m_document.bands())
        height += captionHeight + bandHeightPx(b);
    // The width is the page's printable width at the current scale; 20 px are added on each axis
    // as a margin.
    const double width = m_document.layout().page.printableWidth() * pixelsPerMm();
    return QSize(int(width) + 20, int(height) + 20);
}

std::vector<Primitive> DesignCanvas::designPrimitives(const ReportItem &item,
                                                      TextMeasurer &measurer)
{
    std::vector<Primitive> out;
    const QRectF g = item.geometry;
    switch (item.kind) {
    case ItemKind::Label:
        out.emplace_back(textAt(item, item.text, measurer));
        break;
    // A bound field shows as [FIELD]. Without a field, the item's design text is shown instead.
    case ItemKind::DataText:
    case ItemKind::Memo:
        out.emplace_back(
            textAt(item, item.field.isEmpty() ? item.text : QStringLiteral("[%1]").arg(item.field),
                   measurer));
        break;
    case ItemKind::Sum:
        out.emplace_back(textAt(item, QStringLiteral("Σ %1").arg(item.field), measurer));
        break;
    case ItemKind::SystemValue:
        out.emplace_back(textAt(item, item.text, measurer));
        break;
    case ItemKind::Line: {
        LinePrimitive l;
        l.line = item.vertical ? QLineF(g.topLeft(), g.bottomLeft())
                               : QLineF(g.topLeft(), g.topRight());
        l.width = item.lineWidth;
        l.style = item.lineStyle;
        l.color = item.color;
        out.emplace_back(l);
        break;
    }
    case ItemKind::Rectangle: {
        RectPrimitive r;
        r.rect = g;
        r.fill = item.fillColor;
        // When outline is off, a default-constructed QColor is passed instead of the item colour.
        r.outline = item.outline ? item.color : QColor();
        r.width = item.lineWidth;
        out.emplace_back(r);
        break;
    }
    // An image with data is decoded and drawn. An image without data falls through to the grey
    // placeholder box below.
    case ItemKind::Image:
        if (!item.imageData.isEmpty()) {
            out.emplace_back(ImagePrimitive{g, QImage::fromData(item.imageData)});
            break;
        }
        [[fallthrough]];
    // A placeholder is a grey outline with a left-aligned caption: the subreport name, the image's
    // field in brackets, or the region's name.
    case ItemKind::Region:
    case ItemKind::SubReport: {
        RectPrimitive r;
        r.rect = g;
        r.outline = QColor(128, 128, 128);
        out.emplace_back(r);
        ReportItem caption = item;
        caption.alignment = Alignment::Left;
        out.emplace_back(textAt(caption,
                                item.kind == ItemKind::SubReport ? item.subReport
                                : item.kind == ItemKind::Image
                                    ? QStringLiteral("[%1]").arg(item.field)
                                    : item.name,
                                measurer));
        // Children are positioned relative to their container, so every child primitive is shifted
        // by the container's top-left corner. The recursion handles regions nested inside regions.
        for (const ReportItem &child : item.children)
            for (Primitive p : designPrimitives(child, measurer)) {
                translate(p, g.left(), g.top());
                out.push_back(std::move(p));
            }
        break;
    }
    }
    return out;
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    // The zoom is folded into the dpi, so the page painter's millimetres land at the canvas scale.
    const double dpi = logicalDpiX() * m_zoom;
    const double k = pixelsPerMm();
    const double width = m_document.layout().page.printableWidth() * k;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(200, 200, 200));
    for (const BandRef &b : m_document.bands()) {
        const double top = bandTop(b);
        const QRectF strip(0, top - captionHeight, width, captionHeight);
        painter.fillRect(strip,
                         b == m_document.currentBand() ? QColor(40, 80, 160) : QColor(90, 90, 110));
        painter.setPen(Qt::white);
        painter.drawText(strip.adjusted(4, 0, 0, 0), Qt::AlignVCenter, m_document.bandCaption(b));
        const Band &band = m_document.band(b);
        const QRectF area(0, top, width, bandHeightPx(b));
        painter.fillRect(area, band.visible ? Qt::white : QColor(235, 235, 235));
        // Bands with no items, or areas under 1 px, get only their background.
        if (band.items.empty() || area.height() < 1)
            continue;
        // The band's items drawn into an image of the device's resolution at the zoom.
        QImage image(area.size().toSize().expandedTo(QSize(1, 1)),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // For example, 96 dpi gives 96 / 0.0254 ≈ 3780 dots per metre.
        const int dotsPerMeter = int(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        Page page;
        for (const ReportItem &item : band.items)
            for (Primitive &p : designPrimitives(item, m_measurer))
                page.primitives.push_back(std::move(p));
        {
            QPainter imagePainter(&image);
            imagePainter.setRenderHint(QPainter::Antialiasing);
            // The items are painted into the band's own image, so their millimetre coordinates
            // start at the band's top-left corner. The image is then blitted at the band's area.
            m_painter.paint(imagePainter, page, 1, dpi);
        }
        painter.drawImage(area.topLeft(), image);
    }
    // The selection is drawn after every band so that it sits above the items.
    painter.setBrush(Qt::NoBrush);
    for (const ItemRef &ref : m_document.selection()) {
        const QRectF g = m_document.item(ref).geometry;
        const double top = bandTop(ref.band);
        // Each side is at least 2 px, so a line of zero height still gets a visible box.
        const QRectF box(g.left() * k, top + g.top() * k, std::max(2.0, g.width() * k),
                         std::max(2.0, g.height() * k));
        painter.setPen(QPen(selectionColour, 1, Qt::DashLine));
        painter.drawRect(box);
        const double h = handleMm * k;
        // The handle is a square centred on the bottom-right corner. mousePressEvent tests presses
        // against this same corner.
        painter.fillRect(QRectF(box.right() - h / 2, box.bottom() - h / 2, h, h), selectionColour);
    }
}

std::optional<BandRef> DesignCanvas::bandAt(QPointF pixel) const
{
    for (const BandRef &b : m_document.bands()) {
        const double top = bandTop(b);
        // The caption strip counts as part of its band, so a click on the strip selects that band.
        // The range is half-open, so a boundary pixel belongs to the lower band.
        if (pixel.y() >= top - captionHeight && pixel.y() < top + bandHeightPx(b))
            return b;
    }
    return std::nullopt;
}

std::optional<ItemRef> DesignCanvas::itemAt(QPointF pixel) const
{
    const std::optional<BandRef> band = bandAt(pixel);
    if (!band)
        return std::nullopt;
    const double k = pixelsPerMm();
    const QPointF mm(pixel.x() / k, (pixel.y() - bandTop(*band)) / k);
    const auto &items = m_document.band(*band).items;
    // The search runs from the last item because later items are drawn on top. The topmost hit
    // wins.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        // The box is grown by 0.5 mm on each side so that lines of zero height can still be hit.
        const QRectF g = items[std::size_t(i)].geometry.adjusted(-0.5, -0.5, 0.5, 0.5);
        if (g.contains(mm))
            return ItemRef{*band, i};
    }
    return std::nullopt;
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    m_pressAt = event->position();
    const double k = pixelsPerMm();
    // A press on the handle of a selected item resizes the selection.
    m_resizing = false;
    // If the press lands near the handle of any selected item, the whole selection is resized
    // instead of moved.
    for (const ItemRef &ref : m_document.selection()) {
        const QRectF g = m_document.item(ref).geometry;
        const QPointF corner(g.right() * k, bandTop(ref.band) + g.bottom() * k);
        if (QLineF(corner, m_pressAt).length() <= handleMm * k)
            m_resizing = true;
    }
    if (!m_resizing) {
        const std::optional<ItemRef> hit = itemAt(m_pressAt);
        const bool extend = event->modifiers() & Qt::ControlModifier;
        // A press on an empty place clears the selection unless Ctrl is held, makes the band under
        // the point current, and starts no drag.
        if (!hit) {
            if (!extend)
                m_document.clearSelection();
            if (const std::optional<BandRef> band = bandAt(m_pressAt))
                m_document.setCurrentBand(*band);
            m_dragging = false;
            update();
            Q_EMIT changed();
            return;
        }
        // A press without Ctrl on an item that is already selected keeps the selection, so a
        // multi-item selection can be dragged as one.
        if (!m_document.selection().contains(*hit) || extend)
            m_document.select(*hit, extend);
    }
    m_dragging = true;
    // beginDrag must come before any dragTo; mouseMoveEvent only calls dragTo while m_dragging is
    // true.
    m_document.beginDrag();
    update();
    Q_EMIT changed();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const double k = pixelsPerMm();
    // The offset is always measured in millimetres from the original press point, not from the
    // last move, so it accumulates.
    m_document.dragTo((event->position() - m_pressAt) / k, m_resizing);
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // changed is emitted only when the drag ends, not on every move, so listeners refresh once per
    // drag.
    m_document.endDrag();
    update();
    Q_EMIT changed();
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    // One grid step, or 1 mm when grid is zero or negative.
    const double step = m_document.grid > 0 ? m_document.grid : 1.0;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Delete:
        m_document.deleteSelection();
        update();
        Q_EMIT changed();
        return;
    default:
        // Other keys go to QWidget, so shortcuts and focus keys still work.
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        m_document.resizeSelection(dx, dy);
    else
        m_document.moveSelection(dx, dy);
    update();
    Q_EMIT changed();
}

} // namespace tessela::report

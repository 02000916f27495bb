// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "designdocument.h"
#include "fonts.h"
#include "page.h"
#include "pagepainter.h"

#include <QWidget>

#include <optional>

namespace tessela::report {

// The design of a layout drawn at scale: every band under its caption strip, its items drawn with
// the real fonts through the page painter (fields as [FIELD], sums as Σ FIELD), the selection
// outlined with a resize handle, the current band's strip marked. Click selects (Ctrl adds; on an
// empty place it makes that band the current one), a drag moves, a drag of the handle
// resizes; arrow keys move the selection by one grid step (with Shift they resize it), Delete
// deletes it.
class DesignCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DesignCanvas(DesignDocument &document, QWidget *parent = nullptr);

    void setZoom(double zoom); // 1 = real size
    double zoom() const { return m_zoom; }
    double pixelsPerMm() const;

    // Where a band's area begins (pixels from the top of the canvas), and what is under a point.
    double bandTop(const BandRef &band) const;
    std::optional<ItemRef> itemAt(QPointF pixel) const;
    std::optional<BandRef> bandAt(QPointF pixel) const;
    // The primitives an item is drawn with at the top left of its band (for the canvas and tests).
    static std::vector<Primitive> designPrimitives(const ReportItem &item, TextMeasurer &measurer);

    QSize sizeHint() const override;

Q_SIGNALS:
    void changed(); // the layout or the selection changed

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static constexpr int captionHeight = 16;
    double bandHeightPx(const BandRef &band) const;

    DesignDocument &m_document;
    double m_zoom = 1.0;
    TextMeasurer m_measurer;
    PagePainter m_painter;
    bool m_dragging = false;
    bool m_resizing = false;
    QPointF m_pressAt;
};

} // namespace tessela::report

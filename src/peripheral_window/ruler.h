// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <array>

namespace tessela {

// The ruler above the editor's text: a panel of tab marks with three draggable markers, the
// first-line indent, the left indent and the right indent of the current paragraph. Dragging
// moves a marker horizontally; releasing it reports the three indents (points) by
// indentsChosen(). setIndents() places the markers for the paragraph the caret is in.
class Ruler : public QWidget
{
    Q_OBJECT

public:
    enum Marker { FirstIndent, LeftIndent, RightIndent };
    static constexpr int MarkerWidth = 10;

    explicit Ruler(QWidget *parent = nullptr);

    // The indents in points, as the formulas of the ruler read them.
    void setIndents(int first, int left, int right);
    int markerLeft(Marker marker) const { return m_left[marker]; }
    int dragOffset() const { return MarkerWidth / 2; }

    // The drag of one marker, as the mouse does it: press, move the marker's left side to x,
    // release.
    void pressMarker(Marker marker);
    void moveMarker(int x);
    void releaseMarker();

    QString caption() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void indentsChosen(int first, int left, int right);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect markerRect(Marker marker) const;

    std::array<int, 3> m_left{};
    std::array<int, 3> m_indents{}; // points: first, left (relative to first), right
    int m_dragging = -1;            // the marker being dragged, or -1
};

} // namespace tessela

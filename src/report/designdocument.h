// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <vector>

namespace tessela::report {

// A band of the layout being designed, in print order.
struct BandRef
{
    enum class Kind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
    Kind kind = Kind::Detail;
    int group = -1; // GroupHeader and GroupFooter: the group's index
    bool operator==(const BandRef &) const = default;
};

// An item of a band (a top-level item; a region is moved with its children).
struct ItemRef
{
    BandRef band;
    int index = 0;
    bool operator==(const ItemRef &) const = default;
};

// What the property panel edits.
enum class ItemProperty {
    Text,
    Pipeline,
    Field,
    DisplayFormat,
    FontName,
    FontSize,
    Bold,
    Italic,
    Underline,
    Alignment, // report::Alignment as int
    Visible,
    BlankWhenZero,
    Stretch,
};
enum class BandProperty { Height, Visible, NewPage, KeepTogether, ReprintHeader };

enum class AlignEdge { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre };

// The layout the designer edits, with its selection and its history: every change can be undone
// and redone. Positions and sizes are millimetres, snapped to the grid when snapping is on. A
// drag (move or resize with the mouse) is one change, however many steps it takes.
class DesignDocument
{
public:
    explicit DesignDocument(ReportLayout layout);

    const ReportLayout &layout() const { return m_layout; }
    std::vector<BandRef> bands() const;
    QString bandCaption(const BandRef &band) const;
    const Band &band(const BandRef &ref) const;
    const ReportItem &item(const ItemRef &ref) const;

    // Grid in millimetres; snapping rounds every position and size the designer sets.
    bool snap = true;
    double grid = 1.0;

    const QList<ItemRef> &selection() const { return m_selection; }
    // The band the band options and new items apply to: the band of the item selected last, or
    // the band clicked (an empty band has no item to select).
    const BandRef &currentBand() const { return m_currentBand; }
    void setCurrentBand(const BandRef &band) { m_currentBand = band; }
    void select(const ItemRef &ref, bool extend = false);
    void clearSelection() { m_selection.clear(); }

    // Moves or resizes the selection by (dx, dy) mm: one change.
    void moveSelection(double dx, double dy);
    void resizeSelection(double dw, double dh);
    // A mouse drag: begin, then the whole offset from where it began at every step, then end.
    void beginDrag();
    void dragTo(QPointF offset, bool resize);
    void endDrag();

    void setItemProperty(const ItemRef &ref, ItemProperty property, const QVariant &value);
    void setBandProperty(const BandRef &ref, BandProperty property, const QVariant &value);
    // The selection lined up on the first selected item's edge or centre.
    void alignSelection(AlignEdge edge);

    ItemRef addItem(const BandRef &band, ReportItem item); // selects it
    void deleteSelection();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();
    // Changes since the document was made.
    bool modified() const { return m_layout != m_initial; }

private:
    Band &bandRef(const BandRef &ref);
    ReportItem &itemRef(const ItemRef &ref);
    void record(); // keeps the present state for undo, forgets what could be redone
    double snapped(double value) const;
    QRectF snappedRect(QRectF rect) const;

    struct State
    {
        ReportLayout layout;
        QList<ItemRef> selection;
    };
    ReportLayout m_layout;
    ReportLayout m_initial;
    QList<ItemRef> m_selection;
    BandRef m_currentBand;
    std::vector<State> m_undo;
    std::vector<State> m_redo;
    bool m_dragging = false;
    ReportLayout m_dragStart;
};

} // namespace tessela::report

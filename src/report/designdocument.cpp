// SPDX-License-Identifier: GPL-3.0-or-later

#include "designdocument.h"

#include <algorithm>
#include <cmath>

namespace tessela::report {

namespace {
// The undo history keeps at most this many states; past that the oldest is dropped from the front.
constexpr std::size_t historyDepth = 200;
constexpr double smallest = 0.5; // mm: no item is made smaller than this

// Maps a reference to the band it names. Detail, and any kind not listed, falls out of the switch
// to the detail band. A group index out of range makes at() throw std::out_of_range.
Band &bandOf(ReportLayout &layout, const BandRef &ref)
{
    using K = BandRef::Kind;
    switch (ref.kind) {
    case K::Title:
        return layout.title;
    case K::PageHeader:
        return layout.pageHeader;
    case K::GroupHeader:
        return layout.groups.at(std::size_t(ref.group)).header;
    case K::GroupFooter:
        return layout.groups.at(std::size_t(ref.group)).footer;
    case K::Summary:
        return layout.summary;
    case K::PageFooter:
        return layout.pageFooter;
    case K::Detail:
        break;
    }
    return layout.detail;
}
} // namespace

DesignDocument::DesignDocument(ReportLayout layout)
    : m_layout(std::move(layout))
    , m_initial(m_layout)
{}

// Lists the bands in print order: group headers outermost first, then detail, then group footers
// innermost first. For example, two groups give Title, PageHeader, GroupHeader 0, GroupHeader 1,
// Detail, GroupFooter 1, GroupFooter 0, Summary, PageFooter.
std::vector<BandRef> DesignDocument::bands() const
{
    using K = BandRef::Kind;
    std::vector<BandRef> out{{K::Title}, {K::PageHeader}};
    for (int g = 0; g < int(m_layout.groups.size()); ++g)
        out.push_back({K::GroupHeader, g});
    out.push_back({K::Detail});
    for (int g = int(m_layout.groups.size()) - 1; g >= 0; --g)
        out.push_back({K::GroupFooter, g});
    out.push_back({K::Summary});
    out.push_back({K::PageFooter});
    return out;
}

QString DesignDocument::bandCaption(const BandRef &band) const
{
    using K = BandRef::Kind;
    switch (band.kind) {
    case K::Title:
        return QStringLiteral("Título");
    case K::PageHeader:
        return QStringLiteral("Cabeçalho");
    case K::GroupHeader:
        // Uses operator[] here, not at(), so the reference must name an existing group.
        return QStringLiteral("Cabeçalho do grupo ")
               + m_layout.groups[std::size_t(band.group)].name;
    case K::Detail:
        return QStringLiteral("Detalhe");
    case K::GroupFooter:
        return QStringLiteral("Rodapé do grupo ") + m_layout.groups[std::size_t(band.group)].name;
    case K::Summary:
        return QStringLiteral("Sumário");
    case K::PageFooter:
        return QStringLiteral("Rodapé");
    }
    return {};
}

Band &DesignDocument::bandRef(const BandRef &ref)
{
    return bandOf(m_layout, ref);
}

const Band &DesignDocument::band(const BandRef &ref) const
{
    // Reuses the non-const lookup; that lookup only finds a band and changes nothing.
    return const_cast<DesignDocument *>(this)->bandRef(ref);
}

ReportItem &DesignDocument::itemRef(const ItemRef &ref)
{
    return bandRef(ref.band).items.at(std::size_t(ref.index));
}

const ReportItem &DesignDocument::item(const ItemRef &ref) const
{
    return const_cast<DesignDocument *>(this)->itemRef(ref);
}

void DesignDocument::record()
{
    // While a drag runs, beginDrag has already recorded the state before it, so the steps of the
    // drag add no entries and the drag undoes as one change.
    if (m_dragging)
        return;
    m_undo.push_back({m_layout, m_selection});
    if (m_undo.size() > historyDepth)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

double DesignDocument::snapped(double value) const
{
    // Rounds to the nearest grid multiple. For example, with grid 2.5 a value of 6.3 gives
    // round(2.52) = 3, so 7.5. With snapping off, or a grid of zero or less, the value passes
    // unchanged.
    return snap && grid > 0 ? std::round(value / grid) * grid : value;
}

QRectF DesignDocument::snappedRect(QRectF rect) const
{
    // Only the size is floored at 0.5 mm, after snapping, and the position is not. For example, a
    // width of 0.3 on a 1 mm grid snaps to 0 and is then raised to 0.5.
    return QRectF(snapped(rect.x()), snapped(rect.y()), std::max(smallest, snapped(rect.width())),
                  std::max(smallest, snapped(rect.height())));
}

void DesignDocument::select(const ItemRef &ref, bool extend)
{
    if (!extend)
        m_selection.clear();
    if (!m_selection.contains(ref))
        m_selection.append(ref);
    // The current band follows the item selected last.
    m_currentBand = ref.band;
}

void DesignDocument::moveSelection(double dx, double dy)
{
    if (m_selection.isEmpty())
        return;
    record();
    for (const ItemRef &ref : std::as_const(m_selection)) {
        ReportItem &it = itemRef(ref);
        // The moved rectangle is snapped, not the offset. For example, on a 1 mm grid an item at x
        // = 10 moved by 0.4 lands at 10.4, which rounds back to 10.
        it.geometry = snappedRect(it.geometry.translated(dx, dy));
    }
}

void DesignDocument::resizeSelection(double dw, double dh)
{
    if (m_selection.isEmpty())
        return;
    record();
    for (const ItemRef &ref : std::as_const(m_selection)) {
        ReportItem &it = itemRef(ref);
        it.geometry = snappedRect(it.geometry.adjusted(0, 0, dw, dh));
    }
}

void DesignDocument::beginDrag()
{
    // Records once, before the flag is set; record() then ignores the drag's steps. m_dragStart
    // keeps the layout that every dragTo offset is measured from.
    record();
    m_dragging = true;
    m_dragStart = m_layout;
}

void DesignDocument::dragTo(QPointF offset, bool resize)
{
    if (!m_dragging)
        return;
    for (const ItemRef &ref : std::as_const(m_selection)) {
        // Each step starts from the item's geometry at drag start plus the whole offset, so
        // rounding does not pile up over steps. For example, x = 10 with a total offset of 2.6 on
        // a 1 mm grid gives 13.
        const QRectF from = bandOf(m_dragStart, ref.band).items.at(std::size_t(ref.index)).geometry;
        itemRef(ref).geometry = snappedRect(resize ? from.adjusted(0, 0, offset.x(), offset.y())
                                                   : from.translated(offset));
    }
}

void DesignDocument::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // Drops the state that beginDrag recorded when the layout ended up unchanged.
    if (m_layout == m_dragStart && !m_undo.empty())
        m_undo.pop_back(); // a click without a move is no change
}

void DesignDocument::setItemProperty(const ItemRef &ref, ItemProperty property,
                                     const QVariant &value)
{
    record();
    ReportItem &it = itemRef(ref);
    switch (property) {
    case ItemProperty::Text:
        it.text = value.toString();
        break;
    case ItemProperty::Pipeline:
        it.pipeline = value.toString();
        break;
    case ItemProperty::Field:
        it.field = value.toString();
        break;
    case ItemProperty::DisplayFormat:
        it.displayFormat = value.toString();
        break;
    case ItemProperty::FontName:
        it.font.name = value.toString();
        break;
    case ItemProperty::FontSize:
        // The size is never below 1 point; for example, 0 or a negative size becomes 1.
        it.font.pointSize = std::max(1.0, value.toDouble());
        break;
    case ItemProperty::Bold:
        it.font.bold = value.toBool();
        break;
    case ItemProperty::Italic:
        it.font.italic = value.toBool();
        break;
    case ItemProperty::Underline:
        it.font.underline = value.toBool();
        break;
    case ItemProperty::Alignment:
        // Out-of-range values are clamped to the three alignments; for example, 5 becomes 2 and -1
        // becomes 0.
        it.alignment = Alignment(std::clamp(value.toInt(), 0, 2));
        break;
    case ItemProperty::Visible:
        it.visible = value.toBool();
        break;
    case ItemProperty::BlankWhenZero:
        it.blankWhenZero = value.toBool();
        break;
    case ItemProperty::Stretch:
        it.stretch = value.toBool();
        break;
    }
    // Compares the new layout with the state just recorded, so setting a property to its current
    // value leaves no undo entry.
    if (m_undo.back().layout == m_layout)
        m_undo.pop_back(); // the same value again is no change
}

void DesignDocument::setBandProperty(const BandRef &ref, BandProperty property,
                                     const QVariant &value)
{
    record();
    Band &b = bandRef(ref);
    // Set only for group header and footer bands. NewPage, KeepTogether and ReprintHeader change
    // nothing on other bands, and the equality check below then removes the recorded state.
    Group *group
        = (ref.kind == BandRef::Kind::GroupHeader || ref.kind == BandRef::Kind::GroupFooter)
              ? &m_layout.groups.at(std::size_t(ref.group))
              : nullptr;
    switch (property) {
    case BandProperty::Height:
        // The height is snapped to the grid and never negative.
        b.height = std::max(0.0, snapped(value.toDouble()));
        break;
    case BandProperty::Visible:
        b.visible = value.toBool();
        break;
    case BandProperty::NewPage:
        if (group)
            group->newPage = value.toBool();
        break;
    case BandProperty::KeepTogether:
        if (group)
            group->keepTogether = value.toBool();
        break;
    case BandProperty::ReprintHeader:
        if (group)
            group->reprintHeader = value.toBool();
        break;
    }
    if (m_undo.back().layout == m_layout)
        m_undo.pop_back();
}

void DesignDocument::alignSelection(AlignEdge edge)
{
    // Aligning needs at least two items; the first one selected is the anchor, and it is itself
    // not moved.
    if (m_selection.size() < 2)
        return;
    record();
    const QRectF anchor = itemRef(m_selection.first()).geometry;
    for (qsizetype i = 1; i < m_selection.size(); ++i) {
        QRectF &g = itemRef(m_selection[i]).geometry;
        switch (edge) {
        case AlignEdge::Left:
            g.moveLeft(anchor.left());
            break;
        case AlignEdge::Right:
            g.moveRight(anchor.right());
            break;
        case AlignEdge::Top:
            g.moveTop(anchor.top());
            break;
        case AlignEdge::Bottom:
            g.moveBottom(anchor.bottom());
            break;
        case AlignEdge::HorizontalCentre:
            // A horizontal centre moves the item only along x and keeps its own vertical centre;
            // the vertical case below does the reverse.
            g.moveCenter(QPointF(anchor.center().x(), g.center().y()));
            break;
        case AlignEdge::VerticalCentre:
            g.moveCenter(QPointF(g.center().x(), anchor.center().y()));
            break;
        }
    }
}

ItemRef DesignDocument::addItem(const BandRef &band, ReportItem item)
{
    record();
    // New items are snapped like every other edit. The returned index is the last slot of the
    // band, and the new item becomes the only selection.
    item.geometry = snappedRect(item.geometry);
    auto &items = bandRef(band).items;
    items.push_back(std::move(item));
    const ItemRef ref{band, int(items.size()) - 1};
    select(ref);
    return ref;
}

void DesignDocument::deleteSelection()
{
    if (m_selection.isEmpty())
        return;
    record();
    // Highest index first within each band, so the other references stay valid while erasing.
    QList<ItemRef> doomed = m_selection;
    // Sorts by index alone across all bands. Within each band the indices still come high to low,
    // so erasing one item never shifts an index still waiting to be erased.
    std::sort(doomed.begin(), doomed.end(),
              [](const ItemRef &a, const ItemRef &b) { return a.index > b.index; });
    for (const ItemRef &ref : doomed) {
        auto &items = bandRef(ref.band).items;
        items.erase(items.begin() + ref.index);
    }
    // The selection is cleared because its references would now point at wrong or missing items.
    m_selection.clear();
}

void DesignDocument::undo()
{
    if (m_undo.empty())
        return;
    // Undo and redo swap whole states: the present state goes onto the other stack, and the top
    // entry is restored along with the selection it had.
    m_redo.push_back({m_layout, m_selection});
    m_layout = std::move(m_undo.back().layout);
    m_selection = std::move(m_undo.back().selection);
    m_undo.pop_back();
}

void DesignDocument::redo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back({m_layout, m_selection});
    m_layout = std::move(m_redo.back().layout);
    m_selection = std::move(m_redo.back().selection);
    m_redo.pop_back();
}

} // namespace tessela::report

// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout.h"

namespace tessela::report {

// Sizes are kept portrait in mm and landscape swaps them, e.g. A4 becomes 297 x 210;
// printableWidth and printableHeight subtract the margins from this oriented size.
QSizeF PageSetup::pageSize() const
{
    QSizeF portrait;
    switch (paper) {
    case Paper::A4:
        portrait = QSizeF(210, 297);
        break;
    case Paper::Letter:
        portrait = QSizeF(215.9, 279.4);
        break;
    case Paper::Custom:
        portrait = customSize;
        break;
    }
    return orientation == Orientation::Landscape ? portrait.transposed() : portrait;
}

namespace {

// Depth-first: an item is checked before its children, and a region's children before its next
// sibling, so the first match in that order wins.
const ReportItem *findIn(const std::vector<ReportItem> &items, const QString &name)
{
    for (const auto &item : items) {
        if (item.name == name)
            return &item;
        if (const auto *found = findIn(item.children, name))
            return found;
    }
    return nullptr;
}

// Only SystemValue items count, at any depth inside regions; the literal "{pages}" in a Label or
// Memo does not.
bool printsPageCount(const std::vector<ReportItem> &items)
{
    for (const auto &item : items) {
        if (item.kind == ItemKind::SystemValue && item.text.contains(QLatin1String("{pages}")))
            return true;
        if (printsPageCount(item.children))
            return true;
    }
    return false;
}

} // namespace

// Search order is title, page header, detail, summary, page footer, then each group's header and
// footer, then sub-reports recursively; a name used twice resolves to the first in this order,
// which is not the print order.
const ReportItem *ReportLayout::findItem(const QString &itemName) const
{
    for (const Band *band : {&title, &pageHeader, &detail, &summary, &pageFooter})
        if (const auto *found = findIn(band->items, itemName))
            return found;
    for (const auto &group : groups) {
        if (const auto *found = findIn(group.header.items, itemName))
            return found;
        if (const auto *found = findIn(group.footer.items, itemName))
            return found;
    }
    for (const auto &sub : subReports)
        if (const auto *found = sub.findItem(itemName))
            return found;
    return nullptr;
}

ReportItem *ReportLayout::findItem(const QString &itemName)
{
    // Reuses the const search; the returned pointer points into this non-const layout, so writing
    // through it after the cast is allowed.
    return const_cast<ReportItem *>(std::as_const(*this).findItem(itemName));
}

// Only the sub-reports are searched, depth-first, never the layout itself, so asking for this
// layout's own name returns null.
const ReportLayout *ReportLayout::findSubReport(const QString &subReportName) const
{
    for (const auto &sub : subReports) {
        if (sub.name == subReportName)
            return &sub;
        if (const auto *found = sub.findSubReport(subReportName))
            return found;
    }
    return nullptr;
}

// Same band order as findItem, stopping at the first page-count item; sub-reports count too, since
// they print inside this report's pages.
bool ReportLayout::needsPageCount() const
{
    for (const Band *band : {&title, &pageHeader, &detail, &summary, &pageFooter})
        if (printsPageCount(band->items))
            return true;
    for (const auto &group : groups)
        if (printsPageCount(group.header.items) || printsPageCount(group.footer.items))
            return true;
    for (const auto &sub : subReports)
        if (sub.needsPageCount())
            return true;
    return false;
}

} // namespace tessela::report

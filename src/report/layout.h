// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace tessela::report {

// The layout of a banded report, in millimetres. It is plain data: built-in layouts are built in
// code, the same structure is saved to and loaded from a template file (layoutjson.h), and a
// designer edits it in place. Positions of items are relative to the top left of their band (or
// of the region that holds them); x = 0 is the left margin.

// A layout font: the name the layouts use ("Roman 20cpi", "Draft 10cpi", "Tahoma", "Arial"),
// mapped to a bundled font by the font table (fonts.h).
struct FontSpec
{
    QString name = QStringLiteral("Roman 20cpi");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &) const = default;
};

enum class Alignment { Left, Center, Right };
enum class LineStyle { Solid, Dotted, Dashed };

enum class ItemKind {
    Label,       // fixed text
    DataText,    // a field of a pipeline, through a display format, blank when zero if asked
    Memo,        // word-wrapping text (a field or fixed text); stretches its band when asked
    SystemValue, // text with {page}, {pages}, {date}, {time} filled when printed
    Sum,         // sum of a field over a group or the whole report, computed ahead
    Line,        // horizontal, or vertical (optionally the full height of the stretched band)
    Rectangle,   // filled and/or outlined box
    Image,       // picture from a blob field, or fixed bytes
    Region,      // a container of items, hidden or shown as a whole
    SubReport,   // a child report over its own pipeline, printed inside the band
};

struct ReportItem
{
    ItemKind kind = ItemKind::Label;
    QString name;    // for print-time hooks and run-time settings (PPTIPO, DtFinal, ppRegionESQ)
    QRectF geometry; // mm, relative to the band or region
    bool visible = true;

    FontSpec font;
    Alignment alignment = Alignment::Left;
    QColor color = QColor(0, 0, 0); // text, line and outline colour
    QString text; // Label and Memo: the text; SystemValue: the pattern ("Pag. {page} de {pages}")
    QString pipeline; // the pipeline read by DataText/Memo/Image/Sum; empty = the band's own
    QString field;
    QString displayFormat; // DataText and Sum; SystemValue: format of the page numbers ("00")
    bool blankWhenZero = false;
    bool stretch = false; // Memo: the band grows to hold every line
    QString sumGroup;     // Sum: the group whose instance is summed; empty = the whole report

    LineStyle lineStyle = LineStyle::Solid;
    double lineWidth = 0.2;  // mm
    bool vertical = false;   // Line: vertical from the top of the geometry down its height
    bool fullHeight = false; // vertical Line: runs the whole height of the stretched band
    QColor fillColor;        // Rectangle: invalid = no fill
    bool outline = true;     // Rectangle: draw the border

    QByteArray imageData; // Image without a field: the picture's bytes (PNG, JPEG, BMP)

    std::vector<ReportItem> children; // Region
    QString subReport;                // SubReport: name of the layout in ReportLayout::subReports

    bool operator==(const ReportItem &) const = default;
};

struct Band
{
    double height = 0; // mm, the design height; bands with stretching memos or sub-reports grow
    bool visible = true;
    // For a print-time hook that may leave the band out for the row being printed (it then takes
    // no room); empty when the band has none.
    QString name;
    std::vector<ReportItem> items;
    bool operator==(const Band &) const = default;
};

// A group breaks when the value of its field changes between two rows. Its sums (Sum items naming
// the group) cover exactly the rows of one group instance, so a header can print its own total.
struct Group
{
    QString name;
    QString breakField;
    bool newPage = false;       // every instance after the first starts on a new page
    bool keepTogether = false;  // an instance that does not fit on the rest of a page moves down
    bool reprintHeader = false; // the header prints again at the top of a page it continues on
    Band header;
    Band footer;
    bool operator==(const Group &) const = default;
};

enum class Paper { A4, Letter, Custom };
enum class Orientation { Portrait, Landscape };

struct PageSetup
{
    Paper paper = Paper::A4;
    QSizeF customSize; // mm, portrait, for Paper::Custom
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 6.35;
    double topMargin = 6.35;
    double rightMargin = 6.35;
    double bottomMargin = 6.35;

    QSizeF pageSize() const; // mm, oriented
    double printableWidth() const { return pageSize().width() - leftMargin - rightMargin; }
    double printableHeight() const { return pageSize().height() - topMargin - bottomMargin; }
    bool operator==(const PageSetup &) const = default;
};

// A report or a sub-report. Band order: title (once, at the start), page header, group headers
// (outermost first), detail (once per row of the pipeline, or once when there is no pipeline),
// group footers, summary (once, at the end), page footer (bottom of every page). In a sub-report
// the page header band prints at the top of each piece of it on a page, the page footer is unused.
struct ReportLayout
{
    QString name;
    PageSetup page;
    QString pipeline; // the pipeline that drives the detail band; empty = one detail
    Band title;
    Band pageHeader;
    std::vector<Group> groups; // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    std::vector<ReportLayout> subReports;

    // The first item with this name in any band, region or sub-report; null when none.
    ReportItem *findItem(const QString &itemName);
    const ReportItem *findItem(const QString &itemName) const;
    const ReportLayout *findSubReport(const QString &subReportName) const;
    // Calls f for every item of every band, region and sub-report.
    template <typename F>
    void forEachItem(F &&f);
    // True when an item prints the page count, so pagination needs a first counting pass.
    bool needsPageCount() const;

    bool operator==(const ReportLayout &) const = default;
};

namespace layoutwalk {
template <typename F>
void forEachItemIn(std::vector<ReportItem> &items, F &f)
{
    for (auto &item : items) {
        f(item);
        forEachItemIn(item.children, f);
    }
}
} // namespace layoutwalk

template <typename F>
void ReportLayout::forEachItem(F &&f)
{
    for (Band *band : {&title, &pageHeader, &detail, &summary, &pageFooter})
        layoutwalk::forEachItemIn(band->items, f);
    for (auto &group : groups) {
        layoutwalk::forEachItemIn(group.header.items, f);
        layoutwalk::forEachItemIn(group.footer.items, f);
    }
    for (auto &sub : subReports)
        sub.forEachItem(f);
}

} // namespace tessela::report

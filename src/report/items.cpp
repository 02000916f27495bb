// SPDX-License-Identifier: GPL-3.0-or-later

#include "items.h"

namespace tessela::report::items {

// Fields are set in FontSpec's declaration order: name, pointSize, bold, italic, underline.
FontSpec font(const QString &name, double pointSize, bool bold, bool italic, bool underline)
{
    return FontSpec{name, pointSize, bold, italic, underline};
}

// Starts from a default ReportItem, so every field not set here keeps the struct defaults:
// visible, black colour, 0.2 mm line width, outline on, empty pipeline.
ReportItem label(const QString &text, QRectF geometry, const FontSpec &font, Alignment alignment,
                 const QString &name)
{
    ReportItem item;
    item.kind = ItemKind::Label;
    item.name = name;
    item.text = text;
    item.geometry = geometry;
    item.font = font;
    item.alignment = alignment;
    return item;
}

// Like label, but the field name goes to field instead of text, and pipeline stays empty, so the
// item reads its band's own pipeline unless fromPipeline sets another.
ReportItem field(const QString &fieldName, QRectF geometry, const FontSpec &font,
                 Alignment alignment, const QString &name)
{
    ReportItem item;
    item.kind = ItemKind::DataText;
    item.name = name;
    item.field = fieldName;
    item.geometry = geometry;
    item.font = font;
    item.alignment = alignment;
    return item;
}

// Built on field with the alignment fixed to Right; the format goes into displayFormat, which
// field leaves empty.
ReportItem amount(const QString &fieldName, QRectF geometry, const FontSpec &font,
                  const QString &format, const QString &name)
{
    ReportItem item = field(fieldName, geometry, font, Alignment::Right, name);
    item.displayFormat = format;
    return item;
}

// Layered on amount, so a Sum keeps the right alignment and display format; only the kind and the
// group change, and an empty group means the whole report.
ReportItem sum(const QString &fieldName, QRectF geometry, const FontSpec &font,
               const QString &format, const QString &group, const QString &name)
{
    ReportItem item = amount(fieldName, geometry, font, format, name);
    item.kind = ItemKind::Sum;
    item.sumGroup = group;
    return item;
}

// Always left-aligned, whatever the font; the kind is switched after field has filled the field
// name and geometry.
ReportItem memo(const QString &fieldName, QRectF geometry, const FontSpec &font, bool stretch,
                const QString &name)
{
    ReportItem item = field(fieldName, geometry, font, Alignment::Left, name);
    item.kind = ItemKind::Memo;
    item.stretch = stretch;
    return item;
}

ReportItem systemValue(const QString &pattern, QRectF geometry, const FontSpec &font,
                       Alignment alignment, const QString &numberFormat, const QString &name)
{
    // The pattern lands in text, which is where needsPageCount looks for "{pages}"; numberFormat
    // is kept in displayFormat.
    ReportItem item = label(pattern, geometry, font, alignment, name);
    item.kind = ItemKind::SystemValue;
    item.displayFormat = numberFormat;
    return item;
}

// A horizontal line is a zero-height geometry at (x, y) with the given width; name, font and
// colour keep their defaults.
ReportItem rule(double x, double y, double width, double lineWidth, LineStyle style)
{
    ReportItem item;
    item.kind = ItemKind::Line;
    item.geometry = QRectF(x, y, width, 0);
    item.lineWidth = lineWidth;
    item.lineStyle = style;
    return item;
}

// Starts from rule for the line width and solid style, then replaces the zero-height geometry with
// a zero-width one running height mm down from (x, y).
ReportItem verticalRule(double x, double y, double height, bool fullHeight, double lineWidth)
{
    ReportItem item = rule(x, y, 0, lineWidth);
    item.vertical = true;
    item.fullHeight = fullHeight;
    item.geometry = QRectF(x, y, 0, height);
    return item;
}

// fill defaults to an invalid QColor, which a Rectangle takes as no fill and which the template
// writer saves as an empty string.
ReportItem box(QRectF geometry, const QColor &fill, bool outline, double lineWidth,
               const QString &name)
{
    ReportItem item;
    item.kind = ItemKind::Rectangle;
    item.name = name;
    item.geometry = geometry;
    item.fillColor = fill;
    item.outline = outline;
    item.lineWidth = lineWidth;
    return item;
}

// The item's name and the referenced layout name are the same string, so a hook that finds the
// item by name also knows which entry of subReports it prints.
ReportItem subReport(const QString &name, QRectF geometry)
{
    ReportItem item;
    item.kind = ItemKind::SubReport;
    item.name = name;
    item.subReport = name;
    item.geometry = geometry;
    return item;
}

// Takes the item by value and returns the changed copy, so it can wrap the result of any other
// builder in one expression.
ReportItem fromPipeline(ReportItem item, const QString &pipeline)
{
    item.pipeline = pipeline;
    return item;
}

} // namespace tessela::report::items

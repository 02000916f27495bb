#pragma once

#include "layout.h"
#include "reportframe.h"

#include <QString>

// Small builders of report items for the balance layouts (positions in millimetres, relative to
// the band). Data and headings are in the frame's "Roman 20cpi".
namespace tessela::balance::items {

inline report::FontSpec roman(double size, bool bold = false)
{
    return report::FontSpec{frame::FonteRoman, size, bold, false, false};
}

inline report::ReportItem label(const QString &text, QRectF geometry, report::FontSpec font,
                                report::Alignment alignment = report::Alignment::Left,
                                const QString &name = {})
{
    report::ReportItem item;
    item.kind = report::ItemKind::Label;
    item.name = name;
    item.text = text;
    item.geometry = geometry;
    item.font = std::move(font);
    item.alignment = alignment;
    return item;
}

// A field of the band's pipeline (an amount when a format is given, right-aligned).
inline report::ReportItem field(const QString &name, QRectF geometry, report::FontSpec font,
                                const QString &format = {})
{
    report::ReportItem item;
    item.kind = report::ItemKind::DataText;
    item.name = name;
    item.field = name;
    item.geometry = geometry;
    item.font = std::move(font);
    item.displayFormat = format;
    item.alignment = format.isEmpty() ? report::Alignment::Left : report::Alignment::Right;
    return item;
}

// The sum of a field over a group instance (group given) or the whole (sub-)report.
inline report::ReportItem sum(const QString &fieldName, QRectF geometry, report::FontSpec font,
                              const QString &format, const QString &group = {})
{
    report::ReportItem item = field(fieldName, geometry, std::move(font), format);
    item.kind = report::ItemKind::Sum;
    item.name = QStringLiteral("Soma") + fieldName;
    item.sumGroup = group;
    return item;
}

inline report::ReportItem rule(double x, double y, double width, double lineWidth = 0.2,
                               report::LineStyle style = report::LineStyle::Solid)
{
    report::ReportItem item;
    item.kind = report::ItemKind::Line;
    item.geometry = QRectF(x, y, width, 0);
    item.lineWidth = lineWidth;
    item.lineStyle = style;
    return item;
}

// A vertical rule from y down `height`; fullHeight: down the whole stretched band.
inline report::ReportItem verticalRule(double x, double y, double height, bool fullHeight,
                                       double lineWidth = 0.2)
{
    report::ReportItem item = rule(x, y, 0, lineWidth);
    item.vertical = true;
    item.fullHeight = fullHeight;
    item.geometry = QRectF(x, y, 0, height);
    return item;
}

inline report::ReportItem subReport(const QString &name, QRectF geometry)
{
    report::ReportItem item;
    item.kind = report::ItemKind::SubReport;
    item.name = name;
    item.subReport = name;
    item.geometry = geometry;
    return item;
}

} // namespace tessela::balance::items

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QColor>
#include <QRectF>
#include <QString>

// The builders every built-in layout uses to make its items. One argument order throughout:
// what the item shows (text, field, pattern), where (geometry in millimetres, relative to its band
// or region), how (font, then alignment and format), and last the optional item name that
// print-time hooks and run-time settings look for.
namespace tessela::report::items {

FontSpec font(const QString &name, double pointSize, bool bold = false, bool italic = false,
              bool underline = false);

// Fixed text.
ReportItem label(const QString &text, QRectF geometry, const FontSpec &font,
                 Alignment alignment = Alignment::Left, const QString &name = {});

// A field of the band's pipeline, as text (no display format).
ReportItem field(const QString &fieldName, QRectF geometry, const FontSpec &font,
                 Alignment alignment = Alignment::Left, const QString &name = {});

// A field of the band's pipeline through a display format ("#,0.00"), right-aligned.
ReportItem amount(const QString &fieldName, QRectF geometry, const FontSpec &font,
                  const QString &format, const QString &name = {});

// The sum of a field over one instance of a group, or over the whole (sub-)report when the group
// is empty; right-aligned through the display format.
ReportItem sum(const QString &fieldName, QRectF geometry, const FontSpec &font,
               const QString &format, const QString &group = {}, const QString &name = {});

// Word-wrapping text of a field; the band grows to hold it when `stretch`.
ReportItem memo(const QString &fieldName, QRectF geometry, const FontSpec &font,
                bool stretch = true, const QString &name = {});

// Text filled when printed: "{page}", "{pages}", "{date}", "{time}" in the pattern, the page
// numbers through `numberFormat` ("00").
ReportItem systemValue(const QString &pattern, QRectF geometry, const FontSpec &font,
                       Alignment alignment = Alignment::Left, const QString &numberFormat = {},
                       const QString &name = {});

// A horizontal rule from (x, y), `width` long.
ReportItem rule(double x, double y, double width, double lineWidth = 0.2,
                LineStyle style = LineStyle::Solid);

// A vertical rule from (x, y) down `height`; `fullHeight`: down the whole stretched band.
ReportItem verticalRule(double x, double y, double height, bool fullHeight = false,
                        double lineWidth = 0.2);

// A box: outlined unless `outline` is false, shaded with `fill` when it is valid.
ReportItem box(QRectF geometry, const QColor &fill = {}, bool outline = true,
               double lineWidth = 0.2, const QString &name = {});

// A sub-report of the layout's subReports, printed inside the band.
ReportItem subReport(const QString &name, QRectF geometry);

// The item reading another pipeline than its band's (the frame's entity and signature sources).
ReportItem fromPipeline(ReportItem item, const QString &pipeline);

} // namespace tessela::report::items

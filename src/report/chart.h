// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Charts drawn with the engine's own items: boxes, rules and text inside one region. They print
// through the same painters as every other item (screen, printer, PDF, page text), need no
// library of their own, and stay readable in black and white: each series has its own shade or
// hatching (bars) or its own line style and marker (lines), and every point carries its value.
namespace tessela::report {

struct ChartSeries
{
    QString name;
    std::vector<std::optional<double>> values; // one per label; nullopt: no value (nothing drawn)
};

struct ChartData
{
    enum class Kind { Bars, Lines };
    QString title;
    Kind kind = Kind::Bars;
    QStringList labels; // one per category (bars) or point (lines), left to right
    std::vector<ChartSeries> series;
};

// A value as a chart labels it: reais in millions ("12,35 mi") or thousands ("845,2 mil") or
// whole ("512,00"), with its sign.
QString chartValueLabel(double value);

// The chart as a region of items filling `geometry` (mm, relative to its band): the title on top,
// the plot with its zero line and three dotted guides labelled on the left, one slot per label
// (its text below), a bar per series (or a marker per series joined by horizontal and vertical
// steps), each value printed above its bar or marker (below a negative bar), and the legend at
// the foot. Nothing but the title and legend when no series has a value. Its texts print like
// the page numbers, so the report's printed values (the twins) leave them out: the chart's
// figures are its series.
ReportItem chartItem(const ChartData &chart, QRectF geometry, const QString &name = {});

} // namespace tessela::report

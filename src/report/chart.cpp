// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart.h"

#include "items.h"

#include <algorithm>
#include <cmath>

namespace tessela::report {

namespace {

constexpr double TitleHeight = 4.5; // mm
constexpr double LegendHeight = 4;  // mm
constexpr double LabelHeight = 5.5; // mm: two lines of category text
constexpr double AxisWidth = 14;    // mm: the guides' values at the left of the plot
constexpr double ValueRoom = 3.2;   // mm above the tallest bar for its value
constexpr double ValueHeight = 2.6; // mm: one line of value text
constexpr double HatchStep = 0.9;   // mm between the rules of a hatched bar
constexpr double MarkerSize = 1.5;  // mm

const QString ChartFont = QStringLiteral("Arial");

// What tells one series from another without colour.
struct SeriesLook
{
    QColor fill;  // bar and marker fill (white: hatched bar, open marker)
    bool hatched; // horizontal rules across the bar
    LineStyle line;
};

SeriesLook lookOf(std::size_t series)
{
    switch (series % 3) {
    case 0:
        return {QColor(70, 70, 70), false, LineStyle::Solid};
    case 1:
        return {QColor(255, 255, 255), true, LineStyle::Dashed};
    default:
        return {QColor(185, 185, 185), false, LineStyle::Dotted};
    }
}

// A text of the chart. It is drawn as the page numbers are, not as a value of the report: the
// twins walk the report's values, and a chart's values reach them through its series instead.
// Braces would be read as a page value, so they print as parentheses.
ReportItem text(QString content, QRectF geometry, double size, Alignment alignment,
                bool bold = false)
{
    content.replace(QLatin1Char('{'), QLatin1Char('(')).replace(QLatin1Char('}'), QLatin1Char(')'));
    return items::systemValue(content, geometry, items::font(ChartFont, size, bold), alignment);
}

// A category's name in at most two lines of about `chars` characters, cut at words; a longer
// name ends in "…".
QStringList twoLines(const QString &name, int chars)
{
    QStringList lines{QString()};
    for (const QString &word : name.simplified().split(QLatin1Char(' '))) {
        QString &line = lines.last();
        if (line.isEmpty() || line.size() + 1 + word.size() <= chars)
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        else if (lines.size() < 2)
            lines.append(word);
        else
            line += QStringLiteral(" ") + word;
    }
    for (QString &line : lines)
        if (line.size() > chars)
            line = line.left(std::max(1, chars - 1)) + QStringLiteral("…");
    return lines;
}

// A bar or swatch: its fill, outline and, when hatched, rules across it.
void addBox(std::vector<ReportItem> &out, QRectF box, const SeriesLook &look)
{
    out.push_back(items::box(box, look.fill, true, 0.15));
    if (!look.hatched)
        return;
    for (double y = box.top() + HatchStep; y < box.bottom() - 0.1; y += HatchStep)
        out.push_back(items::rule(box.left(), y, box.width(), 0.1));
}

// A vertical rule between two heights, whichever is higher.
ReportItem riser(double x, double y1, double y2, const SeriesLook &look)
{
    ReportItem rule = items::verticalRule(x, std::min(y1, y2), std::abs(y2 - y1), false, 0.3);
    rule.lineStyle = look.line;
    return rule;
}

ReportItem run(double x1, double x2, double y, const SeriesLook &look)
{
    return items::rule(std::min(x1, x2), y, std::abs(x2 - x1), 0.3, look.line);
}

} // namespace

QString chartValueLabel(double value)
{
    const double magnitude = std::abs(value);
    QString digits;
    if (magnitude >= 1e6)
        digits = QString::number(magnitude / 1e6, 'f', 2) + QStringLiteral(" mi");
    else if (magnitude >= 1e3)
        digits = QString::number(magnitude / 1e3, 'f', 1) + QStringLiteral(" mil");
    else
        digits = QString::number(magnitude, 'f', 2);
    digits.replace(QLatin1Char('.'), QLatin1Char(','));
    return (value < 0 ? QStringLiteral("-") : QString()) + digits;
}

ReportItem chartItem(const ChartData &chart, QRectF geometry, const QString &name)
{
    ReportItem region;
    region.kind = ItemKind::Region;
    region.name = name;
    region.geometry = geometry;
    std::vector<ReportItem> &out = region.children;
    const double width = geometry.width();
    const double height = geometry.height();
    out.push_back(
        text(chart.title, QRectF(0, 0, width, TitleHeight - 0.5), 7, Alignment::Center, true));

    // The legend at the foot, one swatch and name per series.
    double legendX = AxisWidth;
    const double legendY = height - LegendHeight + 0.8;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        const SeriesLook look = lookOf(s);
        if (chart.kind == ChartData::Kind::Bars) {
            addBox(out, QRectF(legendX, legendY, 4, 2.4), look);
        } else {
            out.push_back(run(legendX, legendX + 6, legendY + 1.2, look));
            out.push_back(items::box(QRectF(legendX + 3 - MarkerSize / 2,
                                            legendY + 1.2 - MarkerSize / 2, MarkerSize, MarkerSize),
                                     look.fill, true, 0.15));
        }
        const double nameWidth = 4 + 1.6 * chart.series[s].name.size();
        out.push_back(text(chart.series[s].name, QRectF(legendX + 7, legendY - 0.2, nameWidth, 3),
                           6, Alignment::Left));
        legendX += 7 + nameWidth + 3;
    }

    // The range of the values, always holding zero.
    double low = 0, high = 0;
    bool any = false;
    for (const ChartSeries &series : chart.series)
        for (const std::optional<double> &v : series.values)
            if (v) {
                low = std::min(low, *v);
                high = std::max(high, *v);
                any = true;
            }
    const int slots = int(chart.labels.size());
    if (!any || slots == 0)
        return region;
    if (high == low)
        high = low + 1;

    const double plotLeft = AxisWidth;
    const double plotWidth = width - AxisWidth - 1;
    const double plotTop = TitleHeight + ValueRoom;
    const double plotBottom = height - LegendHeight - LabelHeight - (low < 0 ? ValueRoom : 0);
    const double plotHeight = plotBottom - plotTop;
    const auto yOf = [&](double v) {
        return plotBottom - (v - low) / (high - low) * plotHeight;
    };

    // Guides: the zero line solid, the top, half-way and (below zero) the lowest value dotted,
    // each labelled at the left.
    std::vector<double> guides{high, high / 2};
    if (low < 0)
        guides.push_back(low);
    for (double g : guides) {
        if (g == 0)
            continue;
        out.push_back(items::rule(plotLeft, yOf(g), plotWidth, 0.1, LineStyle::Dotted));
        out.push_back(text(chartValueLabel(g), QRectF(0, yOf(g) - 1.4, AxisWidth - 1, ValueHeight),
                           5, Alignment::Right));
    }
    out.push_back(items::rule(plotLeft, yOf(0), plotWidth, 0.25));
    out.push_back(text(QStringLiteral("0"), QRectF(0, yOf(0) - 1.4, AxisWidth - 1, ValueHeight), 5,
                       Alignment::Right));
    out.push_back(items::verticalRule(plotLeft, plotTop - 1, plotBottom - plotTop + 1, false, 0.2));

    const double slot = plotWidth / slots;
    const double labelTop = height - LegendHeight - LabelHeight;
    const int chars = std::max(3, int((slot - 0.6) / 0.95)); // 5 pt: about 0.95 mm a character
    for (int i = 0; i < slots; ++i) {
        const QStringList lines = twoLines(chart.labels[i], chars);
        for (int l = 0; l < int(lines.size()); ++l)
            out.push_back(
                text(lines[l],
                     QRectF(plotLeft + slot * i + 0.3, labelTop + 0.3 + l * 2.4, slot - 0.6, 2.4),
                     5, Alignment::Center));
    }

    const std::size_t count = chart.series.size();
    if (chart.kind == ChartData::Kind::Bars) {
        const double barWidth = slot * 0.76 / double(count);
        for (std::size_t s = 0; s < count; ++s) {
            const SeriesLook look = lookOf(s);
            for (int i = 0; i < slots && i < int(chart.series[s].values.size()); ++i) {
                const std::optional<double> v = chart.series[s].values[std::size_t(i)];
                if (!v)
                    continue;
                const double x = plotLeft + slot * i + slot * 0.12 + barWidth * double(s);
                const double top = yOf(std::max(*v, 0.0));
                const double bottom = yOf(std::min(*v, 0.0));
                addBox(out, QRectF(x, top, barWidth, std::max(bottom - top, 0.2)), look);
                const double labelY = *v < 0 ? bottom + 0.3 : top - ValueHeight - 0.2;
                out.push_back(text(chartValueLabel(*v),
                                   QRectF(x - 3, labelY, barWidth + 6, ValueHeight), 4.5,
                                   Alignment::Center));
            }
        }
        return region;
    }

    // Lines: a marker per value, joined to the next value of the series by a horizontal run to
    // half-way, a vertical step and a horizontal run on; a missing value breaks the line.
    for (std::size_t s = 0; s < count; ++s) {
        const SeriesLook look = lookOf(s);
        const std::vector<std::optional<double>> &values = chart.series[s].values;
        for (int i = 0; i < slots && i < int(values.size()); ++i) {
            const std::optional<double> v = values[std::size_t(i)];
            if (!v)
                continue;
            const double x = plotLeft + slot * (i + 0.5);
            const double y = yOf(*v);
            if (i + 1 < slots && i + 1 < int(values.size()) && values[std::size_t(i + 1)]) {
                const double nextX = x + slot;
                const double nextY = yOf(*values[std::size_t(i + 1)]);
                const double middle = x + slot / 2;
                out.push_back(run(x, middle, y, look));
                out.push_back(riser(middle, y, nextY, look));
                out.push_back(run(middle, nextX, nextY, look));
            }
            out.push_back(
                items::box(QRectF(x - MarkerSize / 2, y - MarkerSize / 2, MarkerSize, MarkerSize),
                           look.fill, true, 0.15));
            // Values of successive series alternate above and below their markers.
            const double labelY
                = s % 2 == 0 ? y - MarkerSize / 2 - ValueHeight - 0.1 : y + MarkerSize / 2 + 0.1;
            out.push_back(text(chartValueLabel(*v), QRectF(x - 7, labelY, 14, ValueHeight), 4.5,
                               Alignment::Center));
        }
    }
    return region;
}

} // namespace tessela::report

// SPDX-License-Identifier: GPL-3.0-or-later

#include "sitecharts.h"

#include "sitehtml.h"

#include <algorithm>
#include <cmath>

namespace tessela::site {

namespace {

// Renders a TwinChart as an inline SVG and wraps it, together with an HTML table of the same
// values, in a page section; quotientsSection renders the quotients as a table. svg first finds a
// value range over all present values, which always includes zero, and picks a tick step. It then
// draws gridlines, category labels, legend and data in that order, using the constants below as
// pixel coordinates in a 640-wide viewBox. Colours, markers and dash patterns cycle by series
// index, and missing values break lines in the chart and show as "—" in the tables.
constexpr double Width = 640;
constexpr double Left = 96;
constexpr double Right = 16;
constexpr double Top = 40; // the legend above the plot
constexpr double PlotHeight = 216;
// Below the plot: its labels, slanted when there are many.
constexpr double BottomStraight = 36;
constexpr double BottomSlanted = 84;

// Six colours and six dash patterns, chosen by series index modulo six; an empty dash string means
// a solid line.
const char *const Fills[] = {"#1f4e79", "#f4b183", "#70ad47", "#7f7f7f", "#ffd966", "#5b9bd5"};
const char *const Dashes[] = {"", "8 4", "2 3", "10 3 2 3", "4 4", "1 2"};

const char *fill(std::size_t series)
{
    return Fills[series % std::size(Fills)];
}

QString num(double v)
{
    return QString::number(v, 'f', 1);
}

// A step of 1, 2 or 5 times a power of ten that splits the range in about four.
double tickStep(double range)
{
    // Example: range 1000 gives raw 250 and magnitude 100; 250 exceeds 100 and 200 but not 500, so
    // the step is 500. A range of 1 gives 0.25 and magnitude 0.1, so the step is 0.5.
    const double raw = range / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * magnitude)
            return m * magnitude;
    // Reached when raw is more than five times its magnitude, e.g. raw 700 gives 1000.
    return 10 * magnitude;
}

QString shortLabel(const QString &label)
{
    // Longer labels keep 21 characters plus an ellipsis, so every label shown is at most 22
    // characters.
    return label.size() <= 22 ? label : label.left(21) + QChar(0x2026);
}

// The marker of a series' points in a line chart: circle, square, triangle, diamond.
QString marker(std::size_t series, double x, double y)
{
    const QString colour = QLatin1String(fill(series));
    // The shape cycles every four series and the colour every six, so a shape and colour pair
    // repeats only after twelve series.
    switch (series % 4) {
    case 0:
        return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"%3\"/>")
            .arg(num(x), num(y), colour);
    case 1:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"8\" height=\"8\" fill=\"%3\"/>")
            .arg(num(x - 4), num(y - 4), colour);
    case 2:
        return QStringLiteral("<path d=\"M %1 %2 L %3 %4 L %5 %4 Z\" fill=\"%6\"/>")
            .arg(num(x), num(y - 5), num(x + 5), num(y + 4), num(x - 5), colour);
    default:
        return QStringLiteral("<path d=\"M %1 %2 L %3 %4 L %1 %5 L %6 %4 Z\" fill=\"%7\"/>")
            .arg(num(x), num(y - 5), num(x + 5), num(y), num(y + 5), num(x - 5), colour);
    }
}

QString svg(const TwinChart &chart, const QString &id)
{
    // Starting both bounds at 0 puts zero on the axis, and data with no values at all still gets a
    // range of 1.
    double lo = 0, hi = 0;
    for (const TwinChart::Series &s : chart.series)
        for (const std::optional<double> &v : s.values)
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    const double step = tickStep(hi > lo ? hi - lo : 1);
    // Example: values from -120 to 830 give range 950, step 500, axisLo -500 and axisHi 1000; the
    // max keeps axisHi at least one step above axisLo, so y never divides by zero.
    const double axisLo = std::floor(lo / step) * step;
    const double axisHi = std::max(std::ceil(hi / step) * step, axisLo + step);
    // More than five labels are rotated and get the taller bottom margin.
    const bool slanted = chart.labels.size() > 5;
    const double height = Top + PlotHeight + (slanted ? BottomSlanted : BottomStraight);
    const double plotW = Width - Left - Right, plotH = PlotHeight;
    // Maps axisHi to Top and axisLo to the bottom of the plot, with y growing downward.
    const auto y = [&](double v) {
        return Top + (axisHi - v) / (axisHi - axisLo) * plotH;
    };
    // At least one group, so a chart with no labels still divides the plot width safely.
    const std::size_t n = std::max<std::size_t>(1, chart.labels.size());
    const double groupW = plotW / double(n);

    QString out
        = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                         "width=\"%1\" height=\"%2\" role=\"img\" aria-labelledby=\"%3\" "
                         "style=\"font-family: 'DejaVu Sans', 'Liberation Sans', sans-serif; "
                         "font-size: 11px\">\n")
              .arg(QString::number(int(Width)), QString::number(int(height)), id);
    // The value axis: gridlines and their amounts.
    for (double t = axisLo; t <= axisHi + step / 2; t += step) {
        // The loop bound allows half a step for rounding in t, so the top gridline is still drawn;
        // the line at zero is drawn in black.
        out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\"/>\n")
                   .arg(num(Left), num(y(t)), num(Width - Right),
                        QLatin1String(std::abs(t) < step / 2 ? "#000000" : "#d0d7de"));
        // With whole-number steps the last three characters of the "#,0.00" text, the decimal
        // comma and two digits, are dropped: "1.000,00" becomes "1.000".
        out += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>\n")
                   .arg(num(Left - 6), num(y(t) + 4),
                        escaped(step >= 1 ? amountText(t).chopped(3) : amountText(t)));
    }
    // The labels below the plot.
    for (std::size_t i = 0; i < chart.labels.size(); ++i) {
        // Each label is centred in its group, 16 units below the plot.
        const double x = Left + (double(i) + 0.5) * groupW, ly = Top + plotH + 16;
        out += slanted
                   ? QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\" "
                                    "transform=\"rotate(-35 %1 %2)\">%3</text>\n")
                         .arg(num(x), num(ly), escaped(shortLabel(chart.labels[i])))
                   : QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                         .arg(num(x), num(ly), escaped(shortLabel(chart.labels[i])));
    }
    // The legend.
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        // Legend entries run in rows of three, 180 apart, with each further row 14 lower.
        const double lx = Left + double(s % 3) * 180, ly = 12 + double(s / 3) * 14;
        // Bars get a colour swatch; lines get the series' own marker, matching the data.
        out += chart.kind == TwinChart::Kind::Bars
                   ? QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"10\" height=\"10\" "
                                    "fill=\"%3\" stroke=\"#000000\" stroke-width=\"0.5\"/>\n")
                         .arg(num(lx), num(ly - 9), QLatin1String(fill(s)))
                   : marker(s, lx + 5, ly - 4);
        out += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>\n")
                   .arg(num(lx + 14), num(ly), escaped(shortLabel(chart.series[s].name)));
    }
    // The data.
    const double zero = y(std::clamp(0.0, axisLo, axisHi));
    const std::size_t count = std::max<std::size_t>(1, chart.series.size());
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        const TwinChart::Series &series = chart.series[s];
        QString points;
        QString markers;
        // Each point ends with a space, so more than one space means at least two points; a lone
        // point between gaps shows only its marker.
        const auto flush = [&] {
            if (points.count(QLatin1Char(' ')) > 1) // two points or more
                out += QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" "
                                      "stroke-width=\"2\"%3/>\n")
                           .arg(points.trimmed(), QLatin1String(fill(s)),
                                *Dashes[s % std::size(Dashes)]
                                    ? QStringLiteral(" stroke-dasharray=\"%1\"")
                                          .arg(QLatin1String(Dashes[s % std::size(Dashes)]))
                                    : QString());
            points.clear();
        };
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            const std::optional<double> &v = series.values[i];
            // A missing value ends the current line segment, so gaps are never bridged; for bars,
            // points is always empty and flush does nothing.
            if (!v) {
                flush();
                continue;
            }
            // Values are indexed by label position, so a series must not hold more values than
            // there are labels.
            const QString tip
                = QStringLiteral("<title>%1 — %2: %3</title>")
                      .arg(escaped(series.name), escaped(chart.labels[i]), amountText(*v));
            if (chart.kind == TwinChart::Kind::Bars) {
                // Bars share 80% of the group, leaving 10% on each side. Example: four labels give
                // groupW 132, and three series give barW 35.2.
                const double barW = groupW * 0.8 / double(count);
                const double x = Left + double(i) * groupW + groupW * 0.1 + double(s) * barW;
                // The top edge is the higher of the value and the baseline, and the height is the
                // distance between them.
                out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                      "fill=\"%5\" stroke=\"#000000\" stroke-width=\"0.5\">%6"
                                      "</rect>\n")
                           .arg(num(x), num(std::min(y(*v), zero)), num(barW),
                                num(std::abs(y(*v) - zero)), QLatin1String(fill(s)), tip);
            } else {
                const double x = Left + (double(i) + 0.5) * groupW;
                points += num(x) + QLatin1Char(',') + num(y(*v)) + QLatin1Char(' ');
                // Markers are gathered apart and appended after the polyline, so they are drawn
                // over it.
                markers += QStringLiteral("<g>%1%2</g>\n").arg(tip, marker(s, x, y(*v)));
            }
        }
        flush();
        out += markers;
    }
    return out + QStringLiteral("</svg>\n");
}

QString optionalAmount(const std::optional<double> &v, QString (*format)(double))
{
    return v ? format(*v) : QStringLiteral("—");
}

} // namespace

// The table has one column per series and one row per label; every series needs a value slot,
// empty or not, for every label.
QString chartSection(const TwinChart &chart, const QString &id)
{
    // id serves both as the heading's id and as the SVG's aria-labelledby, so the heading names
    // the image.
    QString out = QStringLiteral("<section class=\"grafico\" aria-labelledby=\"%1\">\n"
                                 "<h2 id=\"%1\">%2</h2>\n<div class=\"grafico-corpo\">\n<figure>\n")
                      .arg(id, escaped(chart.title));
    out += svg(chart, id);
    out += QStringLiteral("<figcaption>%1: gráfico de %2; os valores estão na tabela ao lado."
                          "</figcaption>\n</figure>\n")
               .arg(escaped(chart.title), chart.kind == TwinChart::Kind::Bars
                                              ? QStringLiteral("barras")
                                              : QStringLiteral("linhas"));
    out += QStringLiteral("<table>\n<caption>Valores do gráfico: %1</caption>\n<thead><tr>"
                          "<th scope=\"col\">Rótulo</th>")
               .arg(escaped(chart.title));
    for (const TwinChart::Series &s : chart.series)
        out += QStringLiteral("<th scope=\"col\" class=\"valor\">%1</th>").arg(escaped(s.name));
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < chart.labels.size(); ++i) {
        out += QStringLiteral("<tr><th scope=\"row\">%1</th>").arg(escaped(chart.labels[i]));
        for (const TwinChart::Series &s : chart.series)
            out += QStringLiteral("<td class=\"valor\">%1</td>")
                       .arg(optionalAmount(s.values[i], amountText));
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</tbody>\n</table>\n</div>\n</section>\n");
}

QString quotientsSection(const std::vector<TwinQuotient> &quotients)
{
    // No quotients means no section at all.
    if (quotients.empty())
        return {};
    QString out = QStringLiteral(
        "<section class=\"quocientes\" aria-labelledby=\"quocientes\">\n"
        "<h2 id=\"quocientes\">Quocientes</h2>\n<table>\n<caption>Quocientes: fórmula, numerador, "
        "denominador e valor</caption>\n<thead><tr><th scope=\"col\">Quociente</th>"
        "<th scope=\"col\">Fórmula</th><th scope=\"col\" class=\"valor\">Numerador</th>"
        "<th scope=\"col\" class=\"valor\">Denominador</th>"
        "<th scope=\"col\" class=\"valor\">Valor</th></tr></thead>\n<tbody>\n");
    for (const TwinQuotient &q : quotients)
        out += QStringLiteral("<tr><th scope=\"row\">%1</th><td>%2</td><td class=\"valor\">%3</td>"
                              "<td class=\"valor\">%4</td><td class=\"valor\">%5</td></tr>\n")
                   .arg(escaped(q.name), escaped(q.formula),
                        optionalAmount(q.numerator, amountText),
                        optionalAmount(q.denominator, amountText),
                        optionalAmount(q.value, quotientText));
    return out + QStringLiteral("</tbody>\n</table>\n</section>\n");
}

} // namespace tessela::site

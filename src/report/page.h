// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

namespace tessela::report {

// What pagination produces: pages of positioned primitives in millimetres from the top left of
// the paper. Every painter (screen, printer, PDF, text dump) draws the same pages.

// Where a printed text came from, so that a printed amount can be opened into what makes it up.
// A data text knows the pipeline record it printed; a sum the records it summed; a fixed text only
// its item's name (a caption set in code, such as a balancing amount, is found by that name).
struct TextOrigin
{
    QString item;     // the layout item's name; empty when it has none
    QString pipeline; // the pipeline read or summed (its name in the report); empty for fixed text
    QString field;
    int row = -1;      // the record printed, in print order (a sum: the row of its band)
    int firstRow = -1; // a sum: the records summed, [firstRow, lastRow); -1 for anything else
    int lastRow = -1;

    bool isData() const { return !pipeline.isEmpty() && !field.isEmpty(); }
    bool isSum() const { return firstRow >= 0; }
};

// One line of text. Wrapping and alignment are already done: the text starts at x and its
// baseline is at baseline. A page value ({page}, {pages}) is filled when the page is painted,
// because the page count is known only then; such a text keeps its pattern and is aligned in box.
struct TextPrimitive
{
    QRectF box;
    double x = 0;
    double baseline = 0;
    QString text;
    FontSpec font;
    QColor color = QColor(0, 0, 0);
    Alignment alignment = Alignment::Left;
    QString pagePattern;      // non-empty: the text is this pattern with the page values
    QString pageNumberFormat; // display format of the page values
    TextOrigin origin;
};

struct LinePrimitive
{
    QLineF line;
    double width = 0.2; // mm
    LineStyle style = LineStyle::Solid;
    QColor color = QColor(0, 0, 0);
};

struct RectPrimitive
{
    QRectF rect;
    QColor fill;    // invalid = none
    QColor outline; // invalid = none
    double width = 0.2;
};

struct ImagePrimitive
{
    QRectF rect;
    QImage image; // implicitly shared: a logo on every page is one picture
};

using Primitive = std::variant<TextPrimitive, LinePrimitive, RectPrimitive, ImagePrimitive>;

struct Page
{
    int number = 0; // 1-based
    QSizeF size;    // mm
    std::vector<Primitive> primitives;
};

// Moves a primitive by (dx, dy) mm.
void translate(Primitive &primitive, double dx, double dy);
// The top and bottom of a primitive's extent (mm), for splitting a band across pages.
double primitiveTop(const Primitive &primitive);
double primitiveBottom(const Primitive &primitive);

// The text printed at a point of the page (mm from the top left of the paper), the nearest line
// whose box holds the point; null when there is none.
const TextPrimitive *textAt(const Page &page, QPointF point);

// The text a page-value primitive prints on page `number` of `count` (count < 0: not known yet,
// printed as "?"). Other primitives print their own text.
QString resolvedText(const TextPrimitive &text, int number, int count);

} // namespace tessela::report

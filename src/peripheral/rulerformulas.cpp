// SPDX-License-Identifier: GPL-3.0-or-later

#include "rulerformulas.h"

#include <cmath>

namespace tessela::ruler {

namespace {

// Truncates toward zero, so 13.9 gives 13 and -13.9 gives -13.
int truncated(double points)
{
    return int(std::trunc(points));
}

// The fewest pixels that truncate back to the indent: rounded away from zero.
int pixels(double points, int indent)
{
    // The pixel value is rounded away from zero, so that converting it back and truncating returns
    // the same indent. For example, 10 points gives 13.33, ceil gives 14, and 14 / (4/3) = 10.5
    // truncates to 10. For -10, floor gives -14, which gives -10.5 and then -10.
    const double exact = points * PixelsPerPoint;
    return int(indent >= 0 ? std::ceil(exact) : std::floor(exact));
}

} // namespace

// For example, markerLeft 20 and dragOffset 4 give (20 + 4 − 6) / (4/3) = 13.5, which truncates to
// 13 points.
int firstIndent(int markerLeft, int dragOffset)
{
    return truncated((markerLeft + dragOffset - Gutter) / PixelsPerPoint);
}

int leftIndent(int markerLeft, int dragOffset, int firstIndent)
{
    // The same conversion as firstIndent gives the absolute indent of the other lines, and the
    // first line's indent is taken off it.
    return truncated((markerLeft + dragOffset - Gutter) / PixelsPerPoint) - firstIndent;
}

int rightIndent(int rulerWidth, int dragOffset, int markerLeft)
{
    // Measures from the marker to the right edge, less 2 pixels, then takes off 12 points. For
    // example, width 600, dragOffset 4 and markerLeft 500 give 102 px, which is 76.5 pt; less 12
    // that is 64.5, truncated to 64.
    return truncated((rulerWidth + dragOffset - markerLeft - 2) / PixelsPerPoint - 12);
}

int firstMarkerLeft(int firstIndent, int dragOffset)
{
    // The inverse of firstIndent: 13 points gives 18 px, and 18 + 6 − 4 = 20.
    return pixels(firstIndent, firstIndent) + Gutter - dragOffset;
}

int leftMarkerLeft(int firstIndent, int leftIndent, int dragOffset)
{
    // The marker stands at the absolute indent of the other lines, that is the first indent plus
    // the relative one.
    return pixels(firstIndent + leftIndent, firstIndent + leftIndent) + Gutter - dragOffset;
}

int rightMarkerLeft(int rulerWidth, int rightIndent, int dragOffset)
{
    // The 12-point offset is added back before conversion. The rounding direction follows the sign
    // of rightIndent. For example, 64 gives 76 pt, which is 102 px, so 600 + 4 − 2 − 102 = 500.
    return rulerWidth + dragOffset - 2 - pixels(rightIndent + 12, rightIndent);
}

} // namespace tessela::ruler

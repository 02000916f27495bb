// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

// The ruler above the editor's text: where its three markers stand (pixels from the ruler's left
// edge, the marker's own left side) and the paragraph indents (points) they stand for. A screen
// pixel is 3/4 of a point; the text keeps a gutter of 6 pixels; dragOffset is half a marker's
// width. Every indent is truncated toward zero to whole points.
namespace ruler {

inline constexpr int Gutter = 6;
inline constexpr double PixelsPerPoint = 4.0 / 3.0;

// The first line's indent from the text's left edge.
int firstIndent(int markerLeft, int dragOffset);
// The indent of the other lines, relative to the first line's indent.
int leftIndent(int markerLeft, int dragOffset, int firstIndent);
// The indent from the text's right edge; rulerWidth is the ruler's client width.
int rightIndent(int rulerWidth, int dragOffset, int markerLeft);

// Where each marker stands for the given indents (the inverse of the three above, to the pixel).
int firstMarkerLeft(int firstIndent, int dragOffset);
int leftMarkerLeft(int firstIndent, int leftIndent, int dragOffset);
int rightMarkerLeft(int rulerWidth, int rightIndent, int dragOffset);

} // namespace ruler

} // namespace tessela

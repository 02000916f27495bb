// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sitetwin.h"

#include <QString>

namespace tessela::site {

// A chart as a section of its page: an inline SVG (bars, or lines with a distinct marker and dash
// per series, so that it reads in black and white) and, beside it, a table with the same numbers.
// id names the section's heading, unique in the page.
QString chartSection(const TwinChart &chart, const QString &id);

// The quotients as a table: name, formula, numerator, denominator and value ("—" when none).
QString quotientsSection(const std::vector<TwinQuotient> &quotients);

} // namespace tessela::site

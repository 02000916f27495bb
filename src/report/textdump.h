// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "page.h"

#include <QString>

#include <vector>

namespace tessela::report {

class Report;

// The pages as plain text, for tests and quick checks: a line "--- page N/M ---" per page, then
// one line per row of text (texts whose tops lie within half a millimetre), left to right,
// separated by " | ". Rules, boxes and pictures are left out.
QString textDump(const std::vector<Page> &pages);
QString textDump(const Report &report);
QString pageText(const Page &page, int pageCount);

} // namespace tessela::report

#pragma once

#include "page.h"

#include <QString>

#include <vector>

class QPrinter;

namespace tessela::report {

class Report;

// The pages as plain text, for tests and quick checks: a line "--- page N/M ---" per page, then
// one line per row of text (texts whose tops lie within half a millimetre), left to right,
// separated by " | ". Rules, boxes and pictures are left out.
QString textDump(const std::vector<Page> &pages);
QString textDump(const Report &report);
QString pageText(const Page &page, int pageCount);

// Prints pages on a printer set up by the caller (full-page mode, origin at the paper's top
// left); false when the printer cannot be opened.
bool printPages(const std::vector<Page> &pages, QPrinter &printer);
bool printReport(const Report &report, QPrinter &printer);

} // namespace tessela::report

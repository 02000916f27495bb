// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "page.h"

#include <vector>

class QPrinter;

namespace tessela::report {

class Report;

// Prints pages on a printer set up by the caller (full-page mode, origin at the paper's top
// left); false when the printer cannot be opened.
bool printPages(const std::vector<Page> &pages, QPrinter &printer);
bool printReport(const Report &report, QPrinter &printer);

} // namespace tessela::report

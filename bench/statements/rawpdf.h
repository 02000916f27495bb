// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "page.h"

#include <QString>

#include <vector>

namespace tessela::bench {

// Draws laid-out pages into a PDF with a plain QPainter loop over QPdfWriter: one font object per
// font, every text, rule, box and picture drawn where pagination put it, nothing else (no document
// information update, no page-by-page layout). What writing a statement's pages costs at the least.
void drawPagesStraight(const std::vector<report::Page> &pages, const QString &fileName);

} // namespace tessela::bench

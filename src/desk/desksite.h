// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

class Tdm;

namespace desk {

class YearEndDesk;

// "Gerar site": the desk's output folder as the package's static site (site/sitewriter.h): every
// cell whose files are there, its publication as the desk reads it from the audit, its failure,
// and every identity check of the statements and of their pairs with its result. The pages are
// built from the JSON twins the runs wrote; nothing is computed again. False with *error when a
// file of the site could not be written.
bool writeDeskSite(Tdm &dm, const YearEndDesk &desk, QString *error);

} // namespace desk
} // namespace tessela

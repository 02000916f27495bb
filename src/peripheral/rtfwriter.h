// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QTextDocument;

namespace tessela {

// The document as RTF that word processors read: Windows-1252 text with \'hh escapes, \u for
// every other character, a font and a colour table, one \pard paragraph per block with its
// alignment, indents and spacing, bullets and numbering as a list table (with \listtext for
// readers without lists), and each text run in its own group with font, size, bold, italic,
// underline, strike-out and colour. Document units are pixels at 96 dpi (15 twips each), as
// readRtf() reads them.
QByteArray writeRtf(const QTextDocument &document);

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QStringList>

class QTextDocument;

namespace tessela {

// What reading an RTF file found wrong. The document holds whatever could be read either way.
struct RtfReadResult
{
    bool complete = true; // false when the bytes were not well-formed RTF
    QStringList problems; // what was wrong, in Portuguese, for the message the user reads
};

// Reads RTF bytes into the document (which is cleared first): paragraphs with their alignment,
// indents, spacing and bullets or numbering, and text runs with font, size, bold, italic,
// underline, strike-out and colour. Text is decoded by the document's and each font's code page
// and by \u escapes. Unknown control words and groups are skipped without losing the text around
// them; headers, footers, pictures, fields' instructions and the document's information are left
// out. Never throws and never reads past the bytes, whatever they hold.
//
// Document units are pixels at 96 dpi (a twip is 1/15 of one): paragraph margins and first-line
// indents come from \li, \ri, \fi, \sb, \sa divided by 15.
RtfReadResult readRtf(QByteArrayView bytes, QTextDocument &document);

// True when the bytes begin like an RTF file ("{\rtf", after blanks).
bool looksLikeRtf(QByteArrayView bytes);

} // namespace tessela

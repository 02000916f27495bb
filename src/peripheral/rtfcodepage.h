// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

namespace tessela {

// The Windows code page of an RTF \fcharset value (0 ANSI → 1252, 204 Cyrillic → 1251 …);
// 0 when the character set names no code page of its own (the document's code page applies).
int codePageOfCharset(int charset);

// Decodes bytes of a Windows code page. 1252 (and any page this system cannot decode) uses the
// program's own Windows-1252 table; 65001 is UTF-8; the others go through Qt's converters.
QString decodeCodePage(int codePage, QByteArrayView bytes);

} // namespace tessela

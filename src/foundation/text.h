// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

namespace tessela {

// Keeps only the characters '0'..'9' of text, left-pads them with '0' to width and, when they
// are longer, keeps the rightmost width of them: SoDigitos("12.3", 4) is "0123",
// SoDigitos("123456", 4) is "3456". A width of 0 or less gives empty text.
QString SoDigitos(QStringView text, int width);

// The same for a number: ZerosEsquerda(42, 4) is "0042". A negative number keeps its digits
// only (the sign is dropped, as SoDigitos drops every non-digit): ZerosEsquerda(-42, 4) is "0042".
QString ZerosEsquerda(std::int64_t number, int width);

// True when text is empty or holds only blanks: spaces, tabs and the other control characters
// up to U+0020 that a trim removes.
bool isBlank(QStringView text);

} // namespace tessela

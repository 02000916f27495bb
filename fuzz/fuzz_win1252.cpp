// SPDX-License-Identifier: GPL-3.0-or-later

// WIN1252 text: every byte string reads as text and writes back to the same bytes, and the
// direct UTF-8 path of the dataset fill gives the bytes of the text.

#include "fuzzcommon.h"
#include "win1252.h"

#include <vector>

using namespace tessela;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = fromWin1252(bytes);
    fuzz::require(text.size() == bytes.size(), "one character a byte");
    QByteArray back;
    fuzz::require(tryToWin1252(text, back) && back == bytes, "round trip");
    std::vector<char> utf8(std::size_t(bytes.size()) * 3 + 1);
    const qsizetype n = win1252ToUtf8(bytes, utf8.data());
    fuzz::require(QByteArray(utf8.data(), n) == text.toUtf8(), "direct UTF-8");
    // The other way: any UTF-16 text is refused or written, never crashes.
    const QString wide = QString::fromUtf8(bytes);
    try {
        const QByteArray written = toWin1252(wide);
        fuzz::require(fromWin1252(written) == wide, "what is written reads back");
    } catch (const Win1252Error &e) {
        fuzz::require(e.position() >= 0 && e.position() < wide.size(), "refusal position");
    }
    return 0;
}

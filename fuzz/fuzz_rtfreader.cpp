// SPDX-License-Identifier: GPL-3.0-or-later

// RTF files of the report editor as word processors, other programs or a damaged disk leave them:
// any bytes read without a crash, with problems named exactly when the read is incomplete;
// whatever was read writes as RTF that reads back whole, to the same text and the same bytes.

#include "fuzzcommon.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <QTextDocument>

using namespace tessela;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QTextDocument doc;
    const RtfReadResult result = readRtf(bytes, doc);
    fuzz::require(result.problems.isEmpty() == result.complete,
                  "problems are named exactly when the read is incomplete");
    fuzz::require(looksLikeRtf(bytes) || !result.complete, "what is not RTF reads incomplete");

    const QByteArray written = writeRtf(doc);
    QTextDocument again;
    fuzz::require(readRtf(written, again).complete, "what was written reads back whole");
    fuzz::require(again.toPlainText() == doc.toPlainText(), "what was written keeps the text");
    fuzz::require(writeRtf(again) == written, "writing what was read back gives the same bytes");
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later

#include "rtfcodepage.h"

#include "win1252.h"

#include <QStringDecoder>

namespace tessela {

// Turns RTF \fcharset numbers into code pages and bytes of a code page into a QString.
// decodeCodePage tries a QStringDecoder for every page converterName can name, and falls back to
// the program's Windows-1252 table for 1252, for unnamed pages, for converters this system lacks
// and for input the converter reports an error on.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0; // default, symbol and OEM sets: the document's code page
    }
}

namespace {

// Qt's converter name for a code page, empty when none is known; pages 1250–1258 and 874 are named
// from their number, so 1251 gives windows-1251.
QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 65001:
        return "UTF-8";
    case 10000:
        return "macintosh";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    case 437:
    case 850:
    case 852:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    default:
        if ((codePage >= 1250 && codePage <= 1258) || codePage == 874)
            return "windows-" + QByteArray::number(codePage);
        return {};
    }
}

} // namespace

QString decodeCodePage(int codePage, QByteArrayView bytes)
{
    if (codePage != 1252) {
        const QByteArray name = converterName(codePage);
        if (!name.isEmpty()) {
            QStringDecoder decoder(name.constData());
            if (decoder.isValid()) {
                QString text = decoder.decode(bytes);
                // One decoding error discards the whole result and sends every byte of the run
                // through the 1252 table.
                if (!decoder.hasError())
                    return text;
            }
        }
    }
    return fromWin1252(bytes);
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "win1252.h"

#include <array>

namespace tessela {

namespace {

// Unicode of the bytes 0x80..0x9F; every other byte is the code point of the same value.
// The five bytes Windows leaves unassigned keep their C1 control value.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr char16_t toUnicode(unsigned char byte)
{
    // Only 0x80..0x9F go through the table, indexed from 0; every other byte keeps its value as
    // the code point, e.g. 0xE9 gives U+00E9.
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : char16_t(byte);
}

// The byte for a UTF-16 unit, or -1 when Windows-1252 has none.
int toByte(char16_t unit)
{
    // ASCII and 0xA0..0xFF map to themselves; anything else is searched in the 32-entry table, so
    // the five unassigned bytes round-trip through their C1 values, while units such as U+0080
    // that are not in the table are refused.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < int(HighControls.size()); ++i)
        if (HighControls[i] == unit)
            return 0x80 + i;
    return -1;
}

qsizetype firstRefused(QStringView text, QByteArray &out)
{
    // One byte per UTF-16 unit; a surrogate matches nothing, so a character outside the BMP is
    // refused at its first unit.
    out.resize(text.size());
    char *data = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = toByte(text[i].unicode());
        // On refusal, out holds the bytes converted so far, followed by bytes left unset.
        if (byte < 0)
            return i;
        data[i] = char(byte);
    }
    return -1;
}

std::string describe(const QString &text, qsizetype position)
{
    // A position out of range reports U+0000.
    const char16_t unit = position >= 0 && position < text.size() ? text[position].unicode() : 0;
    // The position in the message counts from 1, as a user counts characters.
    const QString code
        = QStringLiteral("%1").arg(unsigned(unit), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("O caractere U+%1 na posição %2 não pode ser gravado em WIN1252")
        .arg(code)
        .arg(position + 1)
        .toStdString();
}

} // namespace

Win1252Error::Win1252Error(const QString &text, qsizetype position)
    : std::runtime_error(describe(text, position))
    , m_text(text)
    , m_position(position)
{}

QString fromWin1252(QByteArrayView bytes)
{
    // One character per byte, so the text is exactly as long as the input.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *data = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

qsizetype win1252ToUtf8(QByteArrayView bytes, char *out)
{
    char *at = out;
    for (const char byte : bytes) {
        const char16_t unit = toUnicode(static_cast<unsigned char>(byte));
        // Every unit is at most U+FFFF and none is a surrogate, so one to three bytes suffice:
        // byte 0xE9 becomes U+00E9, written as 0xC3 0xA9.
        if (unit < 0x80) {
            *at++ = char(unit);
        } else if (unit < 0x800) {
            *at++ = char(0xC0 | (unit >> 6));
            *at++ = char(0x80 | (unit & 0x3F));
        } else {
            *at++ = char(0xE0 | (unit >> 12));
            *at++ = char(0x80 | ((unit >> 6) & 0x3F));
            *at++ = char(0x80 | (unit & 0x3F));
        }
    }
    // At most three bytes per input byte, matching the room the caller must give.
    return at - out;
}

QByteArray toWin1252(QStringView text)
{
    QByteArray out;
    const qsizetype refused = firstRefused(text, out);
    // The exception carries a copy of the text and the 0-based index of the refused unit.
    if (refused >= 0)
        throw Win1252Error(text.toString(), refused);
    return out;
}

bool tryToWin1252(QStringView text, QByteArray &out)
{
    return firstRefused(text, out) < 0;
}

} // namespace tessela

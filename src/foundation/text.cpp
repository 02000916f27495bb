// SPDX-License-Identifier: GPL-3.0-or-later

#include "text.h"

namespace tessela {

QString SoDigitos(QStringView text, int width)
{
    if (width <= 0)
        return {};
    QString digits;
    digits.reserve(text.size());
    // Only the ASCII digits count; other Unicode digits are dropped like any other character.
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // Too many digits: "123456" at width 4 gives right(4) = "3456".
    if (digits.size() >= width)
        return digits.right(width);
    // Too few: "123" at width 5 gives "00" + "123" = "00123".
    return QString(width - digits.size(), u'0') + digits;
}

QString ZerosEsquerda(std::int64_t number, int width)
{
    // The unsigned magnitude also exists for INT64_MIN.
    const std::uint64_t magnitude
        = number < 0 ? std::uint64_t(0) - std::uint64_t(number) : std::uint64_t(number);
    return SoDigitos(QString::number(static_cast<qulonglong>(magnitude)), width);
}

bool isBlank(QStringView text)
{
    // Every UTF-16 unit up to U+0020 is blank, so a non-breaking space (U+00A0) makes the text not
    // blank.
    for (QChar c : text)
        if (c.unicode() > u' ')
            return false;
    return true;
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "codes.h"

namespace tessela {

// Compares UTF-16 units with '0'..'9', so other scripts' digits fail. A maxDigits of zero or less
// rejects every text.
bool isCode(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

namespace tessela {

// The most digits a code of the exercise's tables takes (entity, group, commitment number …):
// nine digits always fit the INTEGER columns that hold them.
inline constexpr int MaxCodeDigits = 9;

// Whether a text from outside (an argument, a field, a file, another table) is a code: one to
// maxDigits ASCII digits and nothing else (no sign, space or other script's digits). A code is
// checked with this before it reaches SQL text or a number conversion.
bool isCode(QStringView text, int maxDigits = MaxCodeDigits);

} // namespace tessela

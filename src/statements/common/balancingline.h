// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "money.h"

namespace tessela {

// The line that makes the two sides of a statement end on the same total: when the expenditure is
// larger, the deficit (the difference) closes the revenue side; when the revenue is larger, the
// surplus closes the expenditure side; equal sides have neither. At most one of the two is not
// zero. Every statement with a superávit/déficit line computes it here.
struct BalancingLine
{
    Money deficit; // closes the revenue side
    Money surplus; // closes the expenditure side
};

inline BalancingLine balancingLine(Money receita, Money despesa)
{
    BalancingLine line;
    if (despesa > receita)
        line.deficit = despesa - receita;
    else if (receita > despesa)
        line.surplus = receita - despesa;
    return line;
}

} // namespace tessela

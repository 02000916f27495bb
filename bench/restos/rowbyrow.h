// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "frespapasses.h"

#include <cstdint>

namespace tessela::sql {
class Connection;
}

namespace tessela::bench {

// The generation of FRESPA row by row: the deletion committed by itself, every row of the four
// passes appended to an in-memory dataset with its state-audit codes looked up by one query per
// row, then the dataset applied in one transaction. Returns the rows written.
std::int64_t generateRowByRow(sql::Connection &connection, restos::PassOptions options, int year);

} // namespace tessela::bench

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace tessela {

class ColumnStore;

// Sorts stored row numbers by the given columns (descending where flagged), ties by row number:
// the order of a local index. Rows are sorted on fixed-width byte keys built once per row (exact
// when the fields fit in 24 bytes, else a prefix with full comparisons on ties), which keeps a
// million rows well under a second.
void sortRows(std::vector<std::uint32_t> &rows, const std::vector<const ColumnStore *> &columns,
              const std::vector<bool> &descending);

} // namespace tessela

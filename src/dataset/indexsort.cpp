// SPDX-License-Identifier: GPL-3.0-or-later

#include "indexsort.h"

#include "columnstore.h"

#include <algorithm>
#include <array>

namespace tessela {

namespace {

// Key bytes per row. Three 64-bit words hold exactly this many, so a key compares as an array of
// words.
constexpr int KeyBytes = 24;

struct Key
{
    std::array<std::uint64_t, 3> words;
    std::uint32_t row;
};

// Reads 8 bytes most significant first, so comparing the words as numbers orders keys the same way
// as comparing their bytes one by one.
std::uint64_t loadBigEndian(const unsigned char *p)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace

void sortRows(std::vector<std::uint32_t> &rows, const std::vector<const ColumnStore *> &columns,
              const std::vector<bool> &descending)
{
    // Width of each column's segment; the key is exact while all segments fit.
    std::vector<int> widths;
    int total = 0;
    // Each segment width is capped at the key size, but total adds the uncapped width, so one wide
    // column alone makes the key inexact. With widths 8 and 20, total is 28 > 24: the second
    // column gets only 16 bytes, and equal keys fall back to fullLess.
    for (const ColumnStore *c : columns) {
        widths.push_back(std::min(c->keyWidth(), KeyBytes));
        total += c->keyWidth();
    }
    const bool exact = total <= KeyBytes;

    std::vector<Key> keys(rows.size());
    std::vector<unsigned char> segment(KeyBytes);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Zero-initialised so that, when the columns fill less than 24 bytes, the unused tail
        // compares equal for every row.
        unsigned char bytes[KeyBytes] = {};
        int at = 0;
        for (std::size_t k = 0; k < columns.size() && at < KeyBytes; ++k) {
            const int width = std::min(widths[k], KeyBytes - at);
            columns[k]->writeKey(rows[i], segment.data(), width);
            // Inverting each byte of a descending column reverses its byte order and leaves the
            // other columns ascending.
            for (int b = 0; b < width; ++b)
                bytes[at + b] = descending[k] ? static_cast<unsigned char>(~segment[std::size_t(b)])
                                              : segment[std::size_t(b)];
            at += width;
        }
        keys[i].words = {loadBigEndian(bytes), loadBigEndian(bytes + 8), loadBigEndian(bytes + 16)};
        keys[i].row = rows[i];
    }

    auto fullLess = [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const int c = columns[k]->compare(a, b);
            if (c != 0)
                return descending[k] ? c > 0 : c < 0;
        }
        return a < b;
    };
    std::sort(keys.begin(), keys.end(), [&](const Key &x, const Key &y) {
        if (x.words != y.words)
            return x.words < y.words;
        // With an exact key, equal words mean equal fields, so only the row number breaks the tie,
        // as fullLess would.
        return exact ? x.row < y.row : fullLess(x.row, y.row);
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = keys[i].row;
}

} // namespace tessela

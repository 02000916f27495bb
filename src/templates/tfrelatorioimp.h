// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layoutstore.h"

#include <QList>

#include <optional>

namespace tessela {

class Interaction;

namespace templates {

// The chooser of the layout to print when several are marked as default: the rows by name with
// their date and time, the first one selected; it stays until a row is chosen or it is cancelled.
class TFRelatorioImp
{
public:
    explicit TFRelatorioImp(Interaction &interaction)
        : m_interaction(interaction)
    {}

    // The position in `rows` of the chosen layout; none when the chooser was cancelled.
    std::optional<int> choose(const QList<StoredLayout> &rows);

private:
    Interaction &m_interaction;
};

} // namespace templates
} // namespace tessela

#pragma once

#include "layoutstore.h"

#include <QList>

namespace tessela {

class Interaction;

namespace templates {

// The chooser of the layout to print when several are marked as default: the rows by name with
// their date and time; it is not closed without a choice (a run without anyone at the screen
// takes the first row after twenty refusals).
class TFRelatorioImp
{
public:
    explicit TFRelatorioImp(Interaction &interaction)
        : m_interaction(interaction)
    {}

    // The position in `rows` of the chosen layout.
    int choose(const QList<StoredLayout> &rows);

private:
    Interaction &m_interaction;
};

} // namespace templates
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The page texts a run printed, taken from the forms themselves: a registry whose every form is
// the real one wrapped, so that the page text of its report is kept, by list entry, when the run
// releases the form. Both roads of a run (the selection dialog's runner and the batch function)
// create their forms from a registry, so the same recorder reads what either printed.

#include "statementform.h"

#include <QDateTime>
#include <QString>

#include <map>

namespace tessela::test {

class PageTextRecorder
{
public:
    // forms: the registry wrapped (kept by reference). printTime: the moment every report prints
    // as, so that the pages carry no clock time of the run.
    PageTextRecorder(const StatementRegistry &forms, QDateTime printTime);

    const StatementRegistry &registry() const { return m_registry; }
    // The page text (report::textDump) of each form released since the last clear().
    const std::map<int, QString> &texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

private:
    StatementRegistry m_registry;
    std::map<int, QString> m_texts;
};

// Where two page texts part: the line number, two lines of context, then up to three lines of
// each ("- " the expected, "+ " the printed), for a failure message that shows the change.
QString firstDifference(const QString &expected, const QString &printed);

} // namespace tessela::test

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linetrace.h"
#include "statementspackage.h"

#include <QString>

#include <optional>

namespace tessela {

class StatementRegistry;
class Tdm;

namespace desk {

// A figure of an identity check opened into what makes it up.
struct FigureTrace
{
    PrintedAmount amount;
    TraceSource source;
};

// The printed amount of the job's statement that is the figure (the first in print order at
// that value, to the cent), with the way it is traced: the statement is computed again in the
// job's scope (nothing is written). Nullopt with *why when the statement does not open its
// amounts, or none of them is the figure (a figure computed from several printed amounts).
std::optional<FigureTrace> traceOfFigure(Tdm &dm, const StatementRegistry &registry,
                                         const runs::PackageJob &job, Money figure, QString *why);

} // namespace desk
} // namespace tessela

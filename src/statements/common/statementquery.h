// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "value.h"

#include <QList>
#include <QString>

namespace tessela {

// One query of a statement as the form runs it: the text with the run's clauses appended, and the
// values it binds.
struct StatementQuery
{
    QString text;
    QList<sql::Value> params;
};

} // namespace tessela

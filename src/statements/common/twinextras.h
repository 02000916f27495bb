// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonObject>

namespace tessela {

// A statement whose machine-readable twin carries more than its printed lines: the series of its
// charts, its quotients with their terms. The open-data writer adds each key of twinExtras() to
// the top level of the statement's JSON twin; statements without extras do not implement it.
class TwinExtras
{
public:
    virtual ~TwinExtras() = default;
    virtual QJsonObject twinExtras() const = 0;
};

} // namespace tessela

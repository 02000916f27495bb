// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QFileDevice;

namespace tessela {

// Why a file could not be written, as the user reads it: "disco cheio" when the filesystem has no
// room left (or the user's disk quota is used up), else the system's text of the failure.
QString writeFailureReason(const QFileDevice &file);

// True when a failure's text says that the filesystem or the user's quota is full.
bool isDiskFull(const QString &systemText);

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

namespace tessela::database {

// The coat of arms of the demo municipality: a small Windows bitmap (a blue shield with a green
// hill under a golden sun), made in code so that no picture file is needed.
QByteArray demoLogoBitmap();

} // namespace tessela::database

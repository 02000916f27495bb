// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela::sql {

// Shuts down the database engine of this process once its connections are closed: the embedded
// engine closes the exercise file and stops its threads, the client closes its sockets. Called
// once, from the main thread, as the program ends (never from a signal handler); later calls do
// nothing. An attachment still open is broken, its transactions rolled back by the engine.
void shutdownEngine();

} // namespace tessela::sql

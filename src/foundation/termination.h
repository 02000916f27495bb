// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace tessela {

// Ending the program when it is asked to: SIGTERM (a session manager at logout, a script) and
// SIGINT (Ctrl+C). The embedded database engine installs handlers of its own that take both
// signals and leave the process running, so these replace them once the engine is loaded.
//
// The handler only notes the signal and wakes a watcher thread through a pipe (nothing else is
// safe inside a handler). The watcher runs the callback, which cancels the SQL the connections
// are running and asks the main thread to leave its event loop; the program then unwinds as on
// any other end: open transactions roll back, connections detach, files are completed or left
// untouched. A batch checks signalReceived() between its steps.
namespace termination {

// Installs the handlers for SIGTERM and SIGINT and starts the watcher (once; later calls only
// replace the callback). The callback runs on the watcher thread with the signal number.
void install(std::function<void(int signal)> callback = {});

// The signal received, or 0.
int signalReceived();

// "SIGTERM", "SIGINT" or "?".
const char *signalName(int signal);

// The callback for as long as it lives (install(callback) now, no callback at its end). Once it
// is gone the callback is neither running nor called again, so it may use what outlives it.
class OnSignal
{
public:
    explicit OnSignal(std::function<void(int signal)> callback) { install(std::move(callback)); }
    ~OnSignal() { install({}); }
    OnSignal(const OnSignal &) = delete;
    OnSignal &operator=(const OnSignal &) = delete;
};

} // namespace termination
} // namespace tessela

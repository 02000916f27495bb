// SPDX-License-Identifier: GPL-3.0-or-later

#include "termination.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tessela::termination {

namespace {

// Holds the last signal number, 0 until one arrives; it is atomic so the handler's store is seen
// by signalReceived() on any thread.
std::atomic<int> received{0};
// Both ends stay -1 until install() creates the pipe.
int wakeUp[2] = {-1, -1}; // read end, write end
std::mutex callbackMutex;
std::function<void(int)> onSignal;

void handler(int signal)
{
    received.store(signal);
    const unsigned char byte = static_cast<unsigned char>(signal);
    // write() may be called inside a handler; because the write end is non-blocking, a full pipe
    // drops the byte instead of stalling the handler, so the result is ignored.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
}

void watch()
{
    unsigned char byte = 0;
    // read() blocks until the handler writes a byte; the loop ends only if the read fails or the
    // pipe is closed.
    while (::read(wakeUp[0], &byte, 1) == 1) {
        // Held while the callback runs: replacing it waits for the end of a running one.
        const std::lock_guard<std::mutex> lock(callbackMutex);
        if (onSignal)
            onSignal(byte);
    }
}

} // namespace

void install(std::function<void(int)> callback)
{
    {
        const std::lock_guard<std::mutex> lock(callbackMutex);
        // The callback is replaced even when the pipe could not be created, though then it is
        // never called.
        onSignal = std::move(callback);
    }
    // A static local's initialiser runs once, even under concurrent calls; if pipe() fails,
    // started stays false and no later call installs the handlers.
    static const bool started = [] {
        if (::pipe(wakeUp) != 0)
            return false;
        ::fcntl(wakeUp[1], F_SETFL, ::fcntl(wakeUp[1], F_GETFL) | O_NONBLOCK);
        ::fcntl(wakeUp[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(wakeUp[1], F_SETFD, FD_CLOEXEC);
        std::thread(watch).detach();
        return true;
    }();
    if (!started)
        return;
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, a system call the signal interrupts is restarted instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

int signalReceived()
{
    return received.load();
}

const char *signalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "?";
    }
}

} // namespace tessela::termination

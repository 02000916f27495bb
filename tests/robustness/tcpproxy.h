// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <memory>

namespace tessela::test {

// A TCP relay between the program and a database server, on a thread of its own: the network
// between a workstation and the server, which a test cuts in the middle of a run. Listens on a
// free port of 127.0.0.1 and forwards every connection to 127.0.0.1:targetPort.
class TcpProxy
{
public:
    explicit TcpProxy(quint16 targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy &) = delete;
    TcpProxy &operator=(const TcpProxy &) = delete;

    quint16 port() const;
    // Closes every relayed connection and refuses new ones, as a cut cable does. Safe from any
    // thread; returns once the connections are closed.
    void cut();
    // Accepts and relays again on the same port.
    void restore();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessela::test

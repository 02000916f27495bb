// SPDX-License-Identifier: GPL-3.0-or-later

#include "tcpproxy.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace tessela::test {

namespace {

// Lives on the relay's thread: the listening socket and the pairs of relayed sockets.
class Relay : public QObject
{
public:
    explicit Relay(quint16 targetPort)
        : m_targetPort(targetPort)
    {}

    quint16 listen()
    {
        // The server has the relay as parent, so it is created on, and lives and dies with, the
        // relay's thread.
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        // Port 0 asks the system for any free port; it is kept in m_port so restore() can listen
        // on that same port again.
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        return m_port;
    }

    void cut()
    {
        m_server->close();
        // The list is copied and then emptied, so connections accepted after a cut start a fresh
        // list; the QPointer check skips sockets that are already deleted.
        const QList<QPointer<QTcpSocket>> sockets = m_sockets;
        m_sockets.clear();
        for (const QPointer<QTcpSocket> &socket : sockets)
            if (socket) {
                socket->abort();
                socket->deleteLater();
            }
    }

    void restore() { m_server->listen(QHostAddress::LocalHost, m_port); }

private:
    void accept()
    {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            client->setParent(this);
            auto *server = new QTcpSocket(this);
            server->connectToHost(QHostAddress::LocalHost, m_targetPort);
            // This blocks the relay's thread for up to five seconds; if the target does not
            // answer, the client is dropped.
            if (!server->waitForConnected(5000)) {
                client->abort();
                client->deleteLater();
                server->deleteLater();
                continue;
            }
            pipe(client, server);
            pipe(server, client);
            m_sockets << client << server;
        }
    }

    // What one side sends goes to the other; one side closing closes the other.
    void pipe(QTcpSocket *from, QTcpSocket *to)
    {
        // Guarded by QPointer so that bytes or a close never reach a peer that has already been
        // deleted.
        const QPointer<QTcpSocket> target(to);
        connect(from, &QTcpSocket::readyRead, this, [from, target] {
            // Read even when the peer is gone, so the bytes are drained and not buffered.
            const QByteArray bytes = from->readAll();
            if (target)
                target->write(bytes);
        });
        connect(from, &QTcpSocket::disconnected, this, [target] {
            if (target)
                target->disconnectFromHost();
        });
    }

    quint16 m_targetPort;
    quint16 m_port = 0;
    QTcpServer *m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace

struct TcpProxy::Private
{
    QThread thread;
    Relay *relay = nullptr;
    quint16 port = 0;
};

TcpProxy::TcpProxy(quint16 targetPort)
    : d(std::make_unique<Private>())
{
    d->relay = new Relay(targetPort);
    d->relay->moveToThread(&d->thread);
    // The relay is deleted on its own thread once its event loop stops, which the destructor's
    // quit() and wait() bring about.
    QObject::connect(&d->thread, &QThread::finished, d->relay, &QObject::deleteLater);
    d->thread.start();
    // Runs listen() on the relay's thread and waits for it, so port() is valid as soon as the
    // constructor returns.
    QMetaObject::invokeMethod(
        d->relay, [this] { d->port = d->relay->listen(); }, Qt::BlockingQueuedConnection);
}

TcpProxy::~TcpProxy()
{
    d->thread.quit();
    d->thread.wait();
}

quint16 TcpProxy::port() const
{
    return d->port;
}

void TcpProxy::cut()
{
    QMetaObject::invokeMethod(
        d->relay, [this] { d->relay->cut(); }, Qt::BlockingQueuedConnection);
}

void TcpProxy::restore()
{
    QMetaObject::invokeMethod(
        d->relay, [this] { d->relay->restore(); }, Qt::BlockingQueuedConnection);
}

} // namespace tessela::test

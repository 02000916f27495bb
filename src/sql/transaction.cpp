// SPDX-License-Identifier: GPL-3.0-or-later

#include "transaction.h"

#include "fbapi.h"

using namespace Firebird;

namespace tessela::sql {

struct Transaction::Impl
{
    detail::Client *client = nullptr;
    ITransaction *handle = nullptr;
};

Transaction::Transaction(Connection &connection, Access access)
    : m_connection(connection)
    , d(std::make_unique<Impl>())
{
    if (!connection.isOpen())
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta."));
    Connection::Impl &c = connection.impl();
    d->client = c.client;
    detail::Status st(*c.client);
    IXpbBuilder *tpb = c.client->util->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    st.check();
    // Read committed with record version and wait, bounded by the connection's lock timeout.
    tpb->insertTag(&st, access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write);
    tpb->insertTag(&st, isc_tpb_read_committed);
    tpb->insertTag(&st, isc_tpb_rec_version);
    tpb->insertTag(&st, isc_tpb_wait);
    tpb->insertInt(&st, isc_tpb_lock_timeout, connection.params().lockTimeoutSeconds);
    st.check();
    d->handle = c.attachment->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    // Disposed before the check so the builder is freed even when startTransaction failed.
    tpb->dispose();
    st.check();
    // Reached only after a successful start; paired with transactionEnded() in commit(),
    // rollback() and the destructor.
    c.transactionStarted();
}

Transaction::~Transaction()
{
    // Errors are not thrown from the destructor; a failed rollback only releases the interface.
    if (d->handle) {
        detail::Status st(*d->client);
        d->handle->rollback(&st);
        if (st.failed())
            d->handle->release();
        d->handle = nullptr;
        m_connection.impl().transactionEnded();
    }
}

void Transaction::commit()
{
    if (!d->handle)
        throw Error(QStringLiteral("A transação não está ativa."));
    detail::Status st(*d->client);
    d->handle->commit(&st);
    st.check();
    // Cleared only after check() passes, so after a failed commit the handle stays and the
    // destructor still rolls back.
    d->handle = nullptr;
    m_connection.impl().transactionEnded();
}

void Transaction::rollback()
{
    if (!d->handle)
        return;
    detail::Status st(*d->client);
    d->handle->rollback(&st);
    if (st.failed())
        d->handle->release();
    // The handle is dropped and the connection told before check() throws, so a failed rollback
    // still ends the transaction here.
    d->handle = nullptr;
    m_connection.impl().transactionEnded();
    st.check();
}

void Transaction::commitRetaining()
{
    if (!d->handle)
        throw Error(QStringLiteral("A transação não está ativa."));
    detail::Status st(*d->client);
    // The handle keeps pointing at the same transaction, which stays active.
    d->handle->commitRetaining(&st);
    st.check();
}

bool Transaction::isActive() const
{
    return d->handle != nullptr;
}

void *Transaction::handle() const
{
    return d->handle;
}

} // namespace tessela::sql

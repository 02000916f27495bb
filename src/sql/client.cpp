// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine.h"
#include "fbapi.h"

#include <QLibrary>
#include <QMutex>

#include <map>

using namespace Firebird;

namespace tessela::sql::detail {

namespace {

using MasterEntry = IMaster *(*)();

Client makeClient(IMaster *master)
{
    Client c;
    c.master = master;
    c.dispatcher = master->getDispatcher();
    c.util = master->getUtilInterface();
    return c;
}

} // namespace

namespace {

// Loaded client libraries stay loaded for the life of the process, as the engine requires.
QMutex clientsMutex;
std::map<QString, std::unique_ptr<Client>> clients;
bool shutDown = false;

} // namespace

Client &client(const QString &library)
{
    QMutexLocker lock(&clientsMutex);
    if (shutDown)
        throw Error(QStringLiteral("O banco de dados já foi encerrado neste programa."));
    const auto it = clients.find(library);
    if (it != clients.end())
        return *it->second;

    IMaster *master = nullptr;
    if (library.isEmpty()) {
        master = fb_get_master_interface();
    } else {
        auto lib = std::make_unique<QLibrary>(library);
        if (!lib->load())
            throw Error(
                QStringLiteral(
                    "Não foi possível carregar a biblioteca cliente do banco de dados (%1): %2")
                    .arg(library, lib->errorString()));
        auto entry = reinterpret_cast<MasterEntry>(lib->resolve("fb_get_master_interface"));
        if (!entry)
            throw Error(QStringLiteral("A biblioteca %1 não é uma biblioteca cliente do Firebird 3 "
                                       "(falta fb_get_master_interface).")
                            .arg(library));
        master = entry();
        lib.release(); // never unloaded: the engine keeps threads and handlers inside it
    }
    auto c = std::make_unique<Client>(makeClient(master));
    return *clients.emplace(library, std::move(c)).first->second;
}

Status::Status(Client &client)
    : m_client(client)
    , m_status(client.master->getStatus())
    , m_wrapper(m_status)
{}

Status::~Status()
{
    m_status->dispose();
}

bool Status::failed() const
{
    return (m_wrapper.getState() & IStatus::STATE_ERRORS) != 0;
}

Error Status::error()
{
    char buffer[2048];
    const unsigned n = m_client.util->formatStatus(buffer, sizeof buffer - 1, m_status);
    buffer[n] = 0;
    // The server's text is WIN1252 or ASCII; Latin-1 keeps every byte readable.
    QString text = QString::fromLatin1(buffer, n).trimmed();
    const intptr_t *errors = m_status->getErrors();
    const long gds = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    int sqlCode = 0;
    if (errors)
        sqlCode = int(isc_sqlcode(errors));
    // Every error code of the vector: pairs of kind and value, a counted string taking three.
    QList<long> codes;
    for (const intptr_t *p = errors; p && *p != isc_arg_end;) {
        if (*p == isc_arg_gds)
            codes.append(long(p[1]));
        p += (*p == isc_arg_cstring) ? 3 : 2;
    }
    return Error(text, sqlCode, gds, codes);
}

void Status::check()
{
    if (failed())
        throw error();
}

} // namespace tessela::sql::detail

namespace tessela::sql {

void shutdownEngine()
{
    QMutexLocker lock(&detail::clientsMutex);
    if (detail::shutDown)
        return;
    detail::shutDown = true;
    for (const auto &[library, client] : detail::clients) {
        detail::Status st(*client);
        // Milliseconds the engine waits for its own threads before it gives up on them.
        client->dispatcher->shutdown(&st, 5000, fb_shutrsn_app_stopped);
    }
}

} // namespace tessela::sql

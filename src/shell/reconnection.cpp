// SPDX-License-Identifier: GPL-3.0-or-later

#include "reconnection.h"

#include "datamodule.h"
#include "errortranslation.h"

namespace tessela {

namespace {

// Probes a server connection with a one-row query and closes and reopens it only when the error
// reads as a lost connection; any other error propagates unchanged.
void reopenIfLost(sql::Connection &connection)
{
    if (connection.params().isEmbedded() || !connection.isOpen())
        return;
    try {
        connection.scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    } catch (const sql::Error &e) {
        if (!isConnectionLost(e.message()))
            throw;
        connection.close();
        connection.open();
    }
}

} // namespace

void reopenLostConnections(Tdm &dm)
{
    // Conexao is probed first, so if reopening it throws, ConexaoAnt is not checked.
    reopenIfLost(dm.Conexao());
    reopenIfLost(dm.ConexaoAnt());
}

} // namespace tessela

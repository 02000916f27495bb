// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class Tdm;

// Before work on the data module's connections (a statement run, the restos computation): a
// server connection the server dropped — it stopped or restarted, or the network was cut — is
// detached and attached again, so that work asked again once the server is back goes through
// without restarting the program. Embedded connections are left alone: nothing drops them.
// Throws sql::Error when the server still does not answer.
void reopenLostConnections(Tdm &dm);

} // namespace tessela

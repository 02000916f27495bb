// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "restosprinting.h"

#include <QString>

#include <cstdio>

namespace tessela {

class Interaction;
class Tdm;

namespace restos {

// What `tessela-batch … restos` was asked to do.
struct RestosBatchOptions
{
    QString out;                // the folder of restos_resumo.csv, or of the PDFs; empty: none
    bool apurar = false;        // --apurar: compute before printing
    bool summary = false;       // --summary: restos_resumo.pdf
    bool registerAsked = false; // --register N: restos_registro.pdf
    QString layout;             // --answer layout=NOME: the register's layout among the defaults
    RegisterRequest request;    // the register's selection, order, scope, link and period
    QString user;               // who runs it (the summary's heading, the layouts' user)
};

// The restos a pagar without a window. Without the register or the summary: the computation
// (FRESPA, the default inscription, the summary) and the summary per entity and link as a table
// on `out` (and DIR/restos_resumo.csv). With them: the register (DIR/restos_registro.pdf) and
// the summary (DIR/restos_resumo.pdf) of FRESPA as it stands, or as the computation leaves it
// with apurar, with the layout the users marked as default. The questions are answered by the
// interaction; messages go to the standard error output. Returns 0 when done, 1 when it failed
// or the computation was refused (the withdrawals by hand it would undo), 2 when several layouts
// are default and none or another was named, 128 + the signal when SIGTERM or SIGINT stopped it.
int runRestosBatch(Tdm &dm, Interaction &interaction, const RestosBatchOptions &options,
                   std::FILE *out = stdout);

} // namespace restos
} // namespace tessela

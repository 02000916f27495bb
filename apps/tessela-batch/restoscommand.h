// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "batchcommand.h"

namespace tessela {

// "restos [--out DIR]": the restos a pagar computation of the exercise, then its summary per
// entity and resource link as a table on the standard output (and restos_resumo.csv in DIR).
// "restos [--apurar] --register N … / --summary --out DIR": the register of restos a pagar
// (restos_registro.pdf) and the summary report (restos_resumo.pdf) of FRESPA as it stands, or as
// the computation leaves it with --apurar.
BatchCommand restosCommand();

} // namespace tessela

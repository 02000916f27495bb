#pragma once

#include "batchcommand.h"

namespace tessela {

// "restos [--out DIR]": the restos a pagar computation of the exercise, then its summary per
// entity and resource link as a table on the standard output (and restos_resumo.csv in DIR).
BatchCommand restosCommand();

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "batchcommand.h"

namespace tessela {

// tessela-batch … trace: the rows behind the amounts printed on one line of a statement.
BatchCommand traceCommand();

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "batchcommand.h"

namespace tessela {

// tessela-batch … statements: the year-end statements to PDF files without a display.
BatchCommand statementsCommand();

} // namespace tessela

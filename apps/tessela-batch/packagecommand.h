// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "batchcommand.h"

namespace tessela {

// `package`: every statement of every chosen scope, in parallel, with open-data twins and checks.
BatchCommand packageCommand();

// `verify FILE`: whether a PDF is one the module published, when and by whom.
BatchCommand verifyCommand();

} // namespace tessela

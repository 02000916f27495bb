// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementRegistry;

namespace programme {

// Registers the statements this library holds: "TFrmAnexo06", "TFrmAnexo07", "TFrmAnexo08" and
// "TFrmAnexo09" (entries 6 to 9 of the selection list).
void registerProgrammeStatements(StatementRegistry &registry);

} // namespace programme
} // namespace tessela

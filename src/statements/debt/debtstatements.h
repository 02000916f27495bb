// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementRegistry;

namespace debt {

// Registers the debt statements: "TFrmAnexo16" (funded debt), "TFrmAnexo17" (floating debt from
// the 2007 exercise) and "TFrmAnexo17_2006" (up to 2006). Each opens its own modal screen.
void registerDebtStatements(StatementRegistry &registry);

} // namespace debt
} // namespace tessela

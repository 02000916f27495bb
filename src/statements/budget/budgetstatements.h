// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementRegistry;

namespace budget {

// Registers the budget statements this library holds, by form name: "TFrmAnexo01" (Anexo 01,
// entry 0 of the selection list), "TFrmAnexo02A" to "TFrmAnexo02E" (entries 1 to 5),
// "TFrmAnexo10" (Anexo 10, entry 10), "TFrmAnexo11" (Anexo 11, entry 11) and "TFrmAnexo18"
// (Anexo 18, entry 18).
void registerBudgetStatements(StatementRegistry &registry);

} // namespace budget
} // namespace tessela

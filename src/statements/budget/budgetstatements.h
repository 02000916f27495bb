#pragma once

namespace tessela {

class StatementRegistry;

namespace budget {

// Registers the budget statements this library holds: "TFrmAnexo01" (Anexo 01, entry 0 of the
// selection list).
void registerBudgetStatements(StatementRegistry &registry);

} // namespace budget
} // namespace tessela

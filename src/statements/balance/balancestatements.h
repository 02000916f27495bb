#pragma once

namespace tessela {

class StatementRegistry;

namespace balance {

// Registers the balance statements this library holds: "TFrmBalancoOrcamentario" (Anexo 12 from
// the 2009 exercise) and "TFrmAnexo12" (Anexo 12 up to 2008). Entry 12 of the selection list
// picks one of them by the exercise.
void registerBalanceStatements(StatementRegistry &registry);

} // namespace balance
} // namespace tessela

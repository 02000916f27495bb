#pragma once

namespace tessela {

class StatementRegistry;

namespace balance {

// Registers the balance statements this library holds: "TFrmBalancoOrcamentario" (Anexo 12 from
// the 2009 exercise) and "TFrmAnexo12" (Anexo 12 up to 2008), of which entry 12 of the selection
// list picks one by the exercise; "TFrmAnalise" (the balance analysis, entry 19).
void registerBalanceStatements(StatementRegistry &registry);

} // namespace balance
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementRegistry;

namespace balance {

// Registers the balance statements this library holds, by form name: Anexo 12
// ("TFrmBalancoOrcamentario" from the 2009 exercise, "TFrmAnexo12" up to 2008), Anexo 13
// ("TFrmBalancoFinanceiro", "TFrmAnexo13"), Anexo 14 ("TFrmBalancoPatrimonialBal",
// "TFrmAnexo14") and Anexo 15 ("TFrmBalancoVariacao", "TFrmAnexo15"), of which entries 12 to 15
// of the selection list pick the model by the exercise; and "TFrmAnalise" (the balance
// analysis, entry 19).
void registerBalanceStatements(StatementRegistry &registry);

} // namespace balance
} // namespace tessela

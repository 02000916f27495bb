// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementCatalog;
class StatementRegistry;

namespace budget {

// Describes the budget statements this library holds: Anexo 01 (entry 0 of the selection list),
// Anexos 02A to 02E (entries 1 to 5), Anexo 10 (entry 10), Anexo 11 (entry 11) and Anexo 18
// (entry 18).
void describeBudgetStatements(StatementCatalog &catalog);
// Registers their forms by name ("TFrmAnexo01" …).
void registerBudgetStatements(StatementRegistry &registry);

} // namespace budget
} // namespace tessela

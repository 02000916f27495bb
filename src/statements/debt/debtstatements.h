// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementCatalog;
class StatementRegistry;

namespace debt {

// Describes the debt statements: Anexo 16 (funded debt, entry 16 of the selection list) and
// Anexo 17 (floating debt, entry 17; the 2006 form up to that exercise). Each opens its own modal
// screen over a working file of the exercise's data folder.
void describeDebtStatements(StatementCatalog &catalog);
// Registers their forms by name: "TFrmAnexo16", "TFrmAnexo17", "TFrmAnexo17_2006".
void registerDebtStatements(StatementRegistry &registry);

} // namespace debt
} // namespace tessela

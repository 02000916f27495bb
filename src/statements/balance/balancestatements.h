// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementCatalog;
class StatementRegistry;

namespace balance {

// Describes the balance statements this library holds: the Balanço Orçamentário (entry 12 of the
// selection list), the Balanço Financeiro (13), the Balanço Patrimonial (14) and the DVP (15),
// each in the old model up to the 2008 exercise and in the new one from 2009, and the balance
// analysis (entry 19).
void describeBalanceStatements(StatementCatalog &catalog);
// Registers their forms by name.
void registerBalanceStatements(StatementRegistry &registry);

} // namespace balance
} // namespace tessela

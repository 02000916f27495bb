// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementCatalog;
class StatementRegistry;

namespace situacao {

// Describes the economic-financial report (entry 20 of the selection list).
void describeSituacaoStatements(StatementCatalog &catalog);
// Registers its form by name: "TFrmSituacao".
void registerSituacaoStatements(StatementRegistry &registry);

} // namespace situacao
} // namespace tessela

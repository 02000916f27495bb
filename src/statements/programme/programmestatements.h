// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementCatalog;
class StatementRegistry;

namespace programme {

// Describes the work-programme statements: Anexo 06 (entry 6 of the selection list), Anexo 07
// (7), Anexo 08 (8) and Anexo 09 (9).
void describeProgrammeStatements(StatementCatalog &catalog);
// Registers their forms by name: "TFrmAnexo06" to "TFrmAnexo09".
void registerProgrammeStatements(StatementRegistry &registry);

} // namespace programme
} // namespace tessela

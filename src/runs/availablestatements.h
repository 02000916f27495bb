// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementCatalog;
class StatementRegistry;

namespace runs {

// Every statement this build describes, by entry of the selection list: built once from the
// statement families' descriptors, then only read. Adding a statement is writing its unit and
// its descriptor in its family's describe function (one line here for a new family).
const StatementCatalog &statementCatalog();

// Registers every statement form of the catalog by name. A registry may also hold stand-ins
// under a form's name; an entry whose form is not registered is not available.
void registerAvailableStatements(StatementRegistry &registry);

} // namespace runs
} // namespace tessela

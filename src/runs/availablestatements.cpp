#include "availablestatements.h"

#include "statementform.h"

namespace tessela::runs {

void registerAvailableStatements(StatementRegistry &registry)
{
    // No statement form exists in this build yet.
    (void)registry;
}

} // namespace tessela::runs

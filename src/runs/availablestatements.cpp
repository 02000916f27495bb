#include "availablestatements.h"

#include "balancestatements.h"
#include "statementform.h"

namespace tessela::runs {

void registerAvailableStatements(StatementRegistry &registry)
{
    balance::registerBalanceStatements(registry);
}

} // namespace tessela::runs

#include "availablestatements.h"

#include "balancestatements.h"
#include "budgetstatements.h"
#include "statementform.h"

namespace tessela::runs {

void registerAvailableStatements(StatementRegistry &registry)
{
    budget::registerBudgetStatements(registry);
    balance::registerBalanceStatements(registry);
}

} // namespace tessela::runs

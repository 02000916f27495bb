// SPDX-License-Identifier: GPL-3.0-or-later

#include "availablestatements.h"

#include "balancestatements.h"
#include "budgetstatements.h"
#include "debtstatements.h"
#include "programmestatements.h"
#include "situacaostatements.h"
#include "statementform.h"

namespace tessela::runs {

void registerAvailableStatements(StatementRegistry &registry)
{
    budget::registerBudgetStatements(registry);
    balance::registerBalanceStatements(registry);
    debt::registerDebtStatements(registry);
    programme::registerProgrammeStatements(registry);
    situacao::registerSituacaoStatements(registry);
}

} // namespace tessela::runs

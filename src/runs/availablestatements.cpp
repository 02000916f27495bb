// SPDX-License-Identifier: GPL-3.0-or-later

#include "availablestatements.h"

#include "balancestatements.h"
#include "budgetstatements.h"
#include "debtstatements.h"
#include "programmestatements.h"
#include "situacaostatements.h"
#include "statementdescriptor.h"

namespace tessela::runs {

const StatementCatalog &statementCatalog()
{
    // A function-local static: built once on the first call, with initialisation that C++ makes
    // thread-safe, and only read afterwards. The families are described in this order.
    static const StatementCatalog catalog = [] {
        StatementCatalog c;
        budget::describeBudgetStatements(c);
        programme::describeProgrammeStatements(c);
        balance::describeBalanceStatements(c);
        debt::describeDebtStatements(c);
        situacao::describeSituacaoStatements(c);
        return c;
    }();
    return catalog;
}

void registerAvailableStatements(StatementRegistry &registry)
{
    // Registers the forms of the same single catalog that the list entries read.
    statementCatalog().registerForms(registry);
}

} // namespace tessela::runs

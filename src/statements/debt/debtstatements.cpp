// SPDX-License-Identifier: GPL-3.0-or-later

#include "debtstatements.h"

#include "formregistration.h"
#include "uanexo16.h"
#include "uanexo17.h"

namespace tessela::debt {

void registerDebtStatements(StatementRegistry &registry)
{
    registerForm<TFrmAnexo16>(registry, QStringLiteral("TFrmAnexo16"));
    registerForm<TFrmAnexo17>(registry, QStringLiteral("TFrmAnexo17"));
    registerForm<TFrmAnexo17_2006>(registry, QStringLiteral("TFrmAnexo17_2006"));
}

} // namespace tessela::debt

// SPDX-License-Identifier: GPL-3.0-or-later

#include "budgetstatements.h"

#include "formregistration.h"
#include "uanexo01.h"
#include "uanexo02a.h"
#include "uanexo02despesa.h"
#include "uanexo10.h"
#include "uanexo11.h"
#include "uanexo18.h"

namespace tessela::budget {

void registerBudgetStatements(StatementRegistry &registry)
{
    registerForm<TFrmAnexo01>(registry, QStringLiteral("TFrmAnexo01"));
    registerForm<TFrmAnexo02A>(registry, QStringLiteral("TFrmAnexo02A"));
    registerForm<TFrmAnexo02B>(registry, QStringLiteral("TFrmAnexo02B"));
    registerForm<TFrmAnexo02C>(registry, QStringLiteral("TFrmAnexo02C"));
    registerForm<TFrmAnexo02D>(registry, QStringLiteral("TFrmAnexo02D"));
    registerForm<TFrmAnexo02E>(registry, QStringLiteral("TFrmAnexo02E"));
    registerForm<TFrmAnexo10>(registry, QStringLiteral("TFrmAnexo10"));
    registerForm<TFrmAnexo11>(registry, QStringLiteral("TFrmAnexo11"));
    registerForm<TFrmAnexo18>(registry, QStringLiteral("TFrmAnexo18"));
}

} // namespace tessela::budget

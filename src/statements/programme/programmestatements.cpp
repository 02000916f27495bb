// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmestatements.h"

#include "formregistration.h"
#include "uanexo06.h"
#include "uanexo07.h"
#include "uanexo08.h"
#include "uanexo09.h"

namespace tessela::programme {

void registerProgrammeStatements(StatementRegistry &registry)
{
    registerForm<TFrmAnexo06>(registry, QStringLiteral("TFrmAnexo06"));
    registerForm<TFrmAnexo07>(registry, QStringLiteral("TFrmAnexo07"));
    registerForm<TFrmAnexo08>(registry, QStringLiteral("TFrmAnexo08"));
    registerForm<TFrmAnexo09>(registry, QStringLiteral("TFrmAnexo09"));
}

} // namespace tessela::programme

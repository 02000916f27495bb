// SPDX-License-Identifier: GPL-3.0-or-later

#include "situacaostatements.h"

#include "formregistration.h"
#include "usituacao.h"

namespace tessela::situacao {

void registerSituacaoStatements(StatementRegistry &registry)
{
    registerForm<TFrmSituacao>(registry, QStringLiteral("TFrmSituacao"));
}

} // namespace tessela::situacao

// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancestatements.h"

#include "formregistration.h"
#include "uanalise.h"
#include "uanexo12.h"
#include "uanexo13.h"
#include "uanexo14.h"
#include "uanexo15.h"
#include "ubalancofinanceiro.h"
#include "ubalancoorcamentario.h"
#include "ubalancopatrimonialbal.h"
#include "ubalancovariacao.h"

namespace tessela::balance {

void registerBalanceStatements(StatementRegistry &registry)
{
    registerForm<TFrmBalancoOrcamentario>(registry, QStringLiteral("TFrmBalancoOrcamentario"));
    registerForm<TFrmAnexo12>(registry, QStringLiteral("TFrmAnexo12"));
    registerForm<TFrmBalancoFinanceiro>(registry, QStringLiteral("TFrmBalancoFinanceiro"));
    registerForm<TFrmBalancoPatrimonialBal>(registry, QStringLiteral("TFrmBalancoPatrimonialBal"));
    registerForm<TFrmBalancoVariacao>(registry, QStringLiteral("TFrmBalancoVariacao"));
    registerForm<TFrmAnexo13>(registry, QStringLiteral("TFrmAnexo13"));
    registerForm<TFrmAnexo14>(registry, QStringLiteral("TFrmAnexo14"));
    registerForm<TFrmAnexo15>(registry, QStringLiteral("TFrmAnexo15"));
    registerForm<TFrmAnalise>(registry, QStringLiteral("TFrmAnalise"));
}

} // namespace tessela::balance

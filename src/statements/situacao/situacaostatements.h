// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {
class StatementRegistry;
}

namespace tessela::situacao {

// Registers the economic-financial report (TFrmSituacao).
void registerSituacaoStatements(StatementRegistry &registry);

} // namespace tessela::situacao

// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo16.h"

#include "debtlayout.h"

namespace tessela {

// Fixes the model to Anexo16 and hands the Relatorio16 layout to the base.
TFrmAnexo16::TFrmAnexo16(Tdm &dm, const RunContext &run, Interaction &interaction)
    : DebtStatement(dm, run, interaction, debt::Modelo::Anexo16, debt::relatorio16())
{}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo17.h"

#include "debtlayout.h"

namespace tessela {

// Delegates to the protected constructor with the Anexo17 model.
TFrmAnexo17::TFrmAnexo17(Tdm &dm, const RunContext &run, Interaction &interaction)
    : TFrmAnexo17(dm, run, interaction, debt::Modelo::Anexo17)
{}

// The layout follows the model: relatorio17 gets true only for Anexo17Ate2006, which selects the
// one-pass layout.
TFrmAnexo17::TFrmAnexo17(Tdm &dm, const RunContext &run, Interaction &interaction,
                         debt::Modelo modelo)
    : DebtStatement(dm, run, interaction, modelo,
                    debt::relatorio17(modelo == debt::Modelo::Anexo17Ate2006))
{}

void TFrmAnexo17::afterPreview(report::Report &printed, const RunContext &run)
{
    // The print goes to the transparency portal with the run's period (PERIODO_ANX17).
    if (run.SALVA_WEB)
        run.SALVA_WEB(code(), title(), run.Periodo, printed);
}

// The 2006 form reuses TFrmAnexo17 whole, including this afterPreview, and changes only the model.
TFrmAnexo17_2006::TFrmAnexo17_2006(Tdm &dm, const RunContext &run, Interaction &interaction)
    : TFrmAnexo17(dm, run, interaction, debt::Modelo::Anexo17Ate2006)
{}

} // namespace tessela

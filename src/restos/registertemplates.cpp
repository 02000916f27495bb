// SPDX-License-Identifier: GPL-3.0-or-later

#include "registertemplates.h"

#include "report.h"
#include "tdmrelatorios.h"

namespace tessela::restos {

RegisterLayouts registerLayouts(templates::TdmRelatorios &relatorios)
{
    const QString key = QLatin1String(templates::RestosRegisterFormKey);
    // Both callbacks capture relatorios by reference, so the TdmRelatorios passed in must outlive
    // the returned RegisterLayouts; the form key is copied into each callback.
    return {[&relatorios, key](report::Report &relatorio, const report::ReportLayout &builtIn,
                               const QList<report::Report *> &owners) {
                // Whatever CarregarLayoutPadrao returns for the register's key is the load
                // callback's result.
                return relatorios.CarregarLayoutPadrao(key, relatorio, builtIn, owners);
            },
            [&relatorios, key](const report::ReportLayout &original, report::Report &relatorio) {
                relatorios.AbrirGerenciadorLayout(key, {}, original, relatorio);
            }};
}

} // namespace tessela::restos

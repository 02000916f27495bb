#include "uanexo16.h"

#include "debtlayout.h"
#include "tfrmcadastro.h"

namespace tessela {

TFrmAnexo16::TFrmAnexo16(Tdm &dm, const RunContext &run, Interaction &interaction)
    : DebtStatement(dm, run, interaction, debt::Modelo::Anexo16, debt::relatorio16())
{}

std::unique_ptr<QDialog> TFrmAnexo16::createGrid(const QString &path, Interaction &interaction,
                                                 QWidget *parent)
{
    return std::make_unique<TFrmCadastro>(path, interaction, parent);
}

} // namespace tessela

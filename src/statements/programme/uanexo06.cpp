// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo06.h"

#include "anexo06layout.h"
#include "datamodule.h"

namespace tessela {

using namespace programme;

namespace {

// The data unit's queries with the run's clauses.
QList<StatementQuery> fillFromRun(Tdm &dm, const RunContext &run, Anexo06Data &data)
{
    return fillAnexo06(dm.Conexao(), run.VarFILTROD, dm.RD(QStringLiteral("DESPES")),
                       run.VarFILTROR, data);
}

} // namespace

TFrmAnexo06::TFrmAnexo06(Tdm &dm, const RunContext &run, Interaction &interaction)
    : ProgrammeForm(dm, run, interaction, relatorioAnexo06(), PipelineAnexo6,
                    &Anexo06Data::QueryAnexo6, fillFromRun)
{}

} // namespace tessela

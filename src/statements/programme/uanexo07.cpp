// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo07.h"

#include "anexo07layout.h"
#include "datamodule.h"

namespace tessela {

using namespace programme;

namespace {

// The data unit's queries with the run's clauses.
QList<StatementQuery> fillFromRun(Tdm &dm, const RunContext &run, Anexo07Data &data)
{
    return fillAnexo07(dm.Conexao(), run.VarFILTROD, dm.RD(QStringLiteral("DESPES")),
                       run.VarFILTROR, data);
}

} // namespace

TFrmAnexo07::TFrmAnexo07(Tdm &dm, const RunContext &run, Interaction &interaction)
    : ProgrammeForm(dm, run, interaction, relatorioAnexo07(), PipelineAnexo7,
                    &Anexo07Data::QueryAnexo7, fillFromRun)
{}

} // namespace tessela

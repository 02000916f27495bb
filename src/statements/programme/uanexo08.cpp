// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo08.h"

#include "anexo08layout.h"
#include "datamodule.h"

namespace tessela {

using namespace programme;

namespace {

// The data unit's queries with the run's clauses.
QList<StatementQuery> fillFromRun(Tdm &dm, const RunContext &run, Anexo08Data &data)
{
    return fillAnexo08(dm.Conexao(), run.endDate(), dm.RD(QStringLiteral("DESPES")), run.VarFILTROD,
                       data);
}

} // namespace

TFrmAnexo08::TFrmAnexo08(Tdm &dm, const RunContext &run, Interaction &interaction)
    : ProgrammeForm(dm, run, interaction, relatorioAnexo08(), PipelineAnexo8,
                    &Anexo08Data::QueryAnexo8, fillFromRun)
{}

} // namespace tessela

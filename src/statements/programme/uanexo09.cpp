// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo09.h"

#include "anexo09layout.h"
#include "datamodule.h"

namespace tessela {

using namespace programme;

namespace {

// The data unit's queries with the run's clauses.
QList<StatementQuery> fillFromRun(Tdm &dm, const RunContext &run, Anexo09Data &data)
{
    return fillAnexo09(dm.Conexao(), dm.RD(QStringLiteral("DESPES")), run.VarFILTROD, data);
}

} // namespace

TFrmAnexo09::TFrmAnexo09(Tdm &dm, const RunContext &run, Interaction &interaction)
    : ProgrammeForm(dm, run, interaction, relatorioAnexo09(), PipelineAnexo9,
                    &Anexo09Data::QueryAnexo9, fillFromRun)
{}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo06.h"

#include "anexo06layout.h"
#include "datamodule.h"
#include "formparts.h"

namespace tessela {

using namespace programme;

struct TFrmAnexo06::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo06())
    {}

    Anexo06Data data;
    FormParts form; // its report reads QueryAnexo6
    QList<StatementQuery> ran;
};

TFrmAnexo06::TFrmAnexo06(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo06::~TFrmAnexo06() = default;

void TFrmAnexo06::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    FormParts &form = d->form;
    form.attach(PipelineAnexo6, d->data.QueryAnexo6);
    form.sources.prepare(form.report, true);
    d->ran = fillAnexo06(form.dm.Conexao(), form.run.VarFILTROD,
                         form.dm.RD(QStringLiteral("DESPES")), form.run.VarFILTROR, d->data);
}

report::Report &TFrmAnexo06::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo06::queries() const
{
    return d->ran;
}

const Anexo06Data &TFrmAnexo06::data() const
{
    return d->data;
}

const DataSet &TFrmAnexo06::QueryAnexo6() const
{
    return d->data.QueryAnexo6;
}

} // namespace tessela

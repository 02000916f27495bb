// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo09.h"

#include "anexo09layout.h"
#include "datamodule.h"
#include "formparts.h"

namespace tessela {

using namespace programme;

struct TFrmAnexo09::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo09())
    {}

    Anexo09Data data;
    FormParts form; // its report reads QueryAnexo9
    QList<StatementQuery> ran;
};

TFrmAnexo09::TFrmAnexo09(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo09::~TFrmAnexo09() = default;

void TFrmAnexo09::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    FormParts &form = d->form;
    form.attach(PipelineAnexo9, d->data.QueryAnexo9);
    form.sources.prepare(form.report, true);
    d->ran = fillAnexo09(form.dm.Conexao(), form.dm.RD(QStringLiteral("DESPES")),
                         form.run.VarFILTROD, d->data);
}

report::Report &TFrmAnexo09::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo09::queries() const
{
    return d->ran;
}

const Anexo09Data &TFrmAnexo09::data() const
{
    return d->data;
}

const DataSet &TFrmAnexo09::QueryAnexo9() const
{
    return d->data.QueryAnexo9;
}

} // namespace tessela

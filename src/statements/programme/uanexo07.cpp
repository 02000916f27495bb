// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo07.h"

#include "anexo07layout.h"
#include "datamodule.h"
#include "formparts.h"

namespace tessela {

using namespace programme;

struct TFrmAnexo07::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo07())
    {}

    Anexo07Data data;
    FormParts form; // its report reads QueryAnexo7
    QList<StatementQuery> ran;
};

TFrmAnexo07::TFrmAnexo07(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo07::~TFrmAnexo07() = default;

void TFrmAnexo07::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    FormParts &form = d->form;
    form.attach(PipelineAnexo7, d->data.QueryAnexo7);
    form.sources.prepare(form.report, true);
    d->ran = fillAnexo07(form.dm.Conexao(), form.run.VarFILTROD,
                         form.dm.RD(QStringLiteral("DESPES")), form.run.VarFILTROR, d->data);
}

report::Report &TFrmAnexo07::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo07::queries() const
{
    return d->ran;
}

const Anexo07Data &TFrmAnexo07::data() const
{
    return d->data;
}

const DataSet &TFrmAnexo07::QueryAnexo7() const
{
    return d->data.QueryAnexo7;
}

} // namespace tessela

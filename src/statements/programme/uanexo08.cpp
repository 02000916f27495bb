// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo08.h"

#include "anexo08layout.h"
#include "datamodule.h"
#include "formparts.h"

namespace tessela {

using namespace programme;

struct TFrmAnexo08::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo08())
    {}

    Anexo08Data data;
    FormParts form; // its report reads QueryAnexo8
    QList<StatementQuery> ran;
};

TFrmAnexo08::TFrmAnexo08(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo08::~TFrmAnexo08() = default;

void TFrmAnexo08::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    FormParts &form = d->form;
    form.attach(PipelineAnexo8, d->data.QueryAnexo8);
    form.sources.prepare(form.report, true);
    const QDate fim = form.run.endDate();
    d->ran = fillAnexo08(form.dm.Conexao(), fim, form.dm.RD(QStringLiteral("DESPES")),
                         form.run.VarFILTROD, d->data);
}

report::Report &TFrmAnexo08::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo08::queries() const
{
    return d->ran;
}

const Anexo08Data &TFrmAnexo08::data() const
{
    return d->data;
}

const DataSet &TFrmAnexo08::QueryAnexo8() const
{
    return d->data.QueryAnexo8;
}

} // namespace tessela

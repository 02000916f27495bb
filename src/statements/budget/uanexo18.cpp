// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo18.h"

#include "anexo18data.h"
#include "anexo18layout.h"
#include "anexo18queries.h"
#include "datamodule.h"
#include "dataset.h"
#include "formparts.h"

namespace tessela {

using namespace budget;

struct TFrmAnexo18::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo18())
    {}

    DataSet query1{QStringLiteral("Query1")};
    FormParts form; // its report `relatorio18` reads Query1
    bool declaracao = true;
    QList<StatementQuery> queries;
};

TFrmAnexo18::TFrmAnexo18(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo18::~TFrmAnexo18() = default;

void TFrmAnexo18::FormCreate()
{
    // 1. Signature regions, DtFinal and PPTIP1; the logo only when MOSTRA is "S".
    FormParts &form = d->form;
    form.attach(PipelineAnexo18, d->query1);
    form.sources.prepare(form.report, true);
    // 2. The payments of elements 41 to 43, in classification, date and name order.
    d->queries = {queryAnexo18(form.run.VarFILTROD)};
    fillAnexo18(form.dm.Conexao(), form.run.VarFILTROD, d->query1);
    // Each group's title by its category.
    const DataSet *rows = &d->query1;
    form.report.setHook(TituloGrupo18, [rows](report::PrintingItem &item) {
        item.text = tituloDoGrupo(*rows, item.row);
    });
    // The summary: the capital heading and the declaration only when no capital grant was paid.
    d->declaracao = semAuxiliosDeCapital(d->query1);
    report::ReportLayout &layout = form.report.layout();
    if (!d->declaracao)
        for (const QString &name :
             {TituloCapital18, Declaracao18[0], Declaracao18[1], Declaracao18[2]})
            layout.findItem(name)->text.clear();
}

report::Report &TFrmAnexo18::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo18::queries() const
{
    return d->queries;
}

const DataSet &TFrmAnexo18::Query1() const
{
    return d->query1;
}

bool TFrmAnexo18::declaracaoSemCapital() const
{
    return d->declaracao;
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo10.h"

#include "anexo10layout.h"
#include "datamodule.h"
#include "dataset.h"
#include "formparts.h"
#include "statementdescriptor.h"

namespace tessela {

using namespace budget;

struct TFrmAnexo10::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo10())
    {}

    DataSet query{QStringLiteral("QueryAnexo10")};
    FormParts form; // its report `relatorio10` reads QueryAnexo10
    Previsao previsao = Previsao::Inicial;
    Anexo10Totals totals;
    QList<StatementQuery> queries;
};

TFrmAnexo10::TFrmAnexo10(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo10::~TFrmAnexo10() = default;

void TFrmAnexo10::FormCreate()
{
    // 1. Signature regions, DtFinal and PPTIP1; the logo only when MOSTRA is "S".
    FormParts &form = d->form;
    form.attach(PipelineAnexo10, d->query);
    form.sources.prepare(form.report, true);
    const QDate inicio = form.run.startDate();
    const QDate fim = form.run.endDate();
    // 2. The forecast question: the updated forecast only when asked for.
    d->previsao = previsaoDe(form.run);
    form.setCaption(Previsao10, options::previsaoCaption(d->previsao == Previsao::Atualizada));
    // 3. The headings of levels 1 to 7, ordered by N1.
    d->queries = {queryAnexo10(d->previsao, inicio, fim, form.run.VarFILTROR)};
    fillAnexo10(form.dm.Conexao(), d->previsao, inicio, fim, form.run.VarFILTROR, d->query);
    // 4. The grand-total difference in its column (PpDBCalc3Print).
    d->totals = sumAnexo10(d->query);
    report::ReportLayout &layout = form.report.layout();
    layout.findItem(DiferencaMais10)->visible = d->totals.diferencaParaMais();
    layout.findItem(DiferencaMenos10)->visible = !d->totals.diferencaParaMais();
}

Previsao TFrmAnexo10::previsaoDe(const RunContext &run)
{
    return run.option(QStringLiteral("previsao")) == QLatin1String("atualizada")
               ? Previsao::Atualizada
               : Previsao::Inicial;
}

report::Report &TFrmAnexo10::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo10::queries() const
{
    return d->queries;
}

const DataSet &TFrmAnexo10::QueryAnexo10() const
{
    return d->query;
}

Previsao TFrmAnexo10::previsao() const
{
    return d->previsao;
}

const Anexo10Totals &TFrmAnexo10::totals() const
{
    return d->totals;
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo02a.h"

#include "anexo02adata.h"
#include "anexo02alayout.h"
#include "datamodule.h"
#include "dataset.h"
#include "formparts.h"

namespace tessela {

using namespace budget;

struct TFrmAnexo02A::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo02A())
    {}

    DataSet query1{QStringLiteral("Query1")};
    FormParts form; // its report `relatorio1` reads Query1
    Anexo02AVariant variant = Anexo02AVariant::Plain;
    QList<StatementQuery> queries;
};

TFrmAnexo02A::TFrmAnexo02A(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo02A::~TFrmAnexo02A() = default;

void TFrmAnexo02A::FormCreate()
{
    // 1. The frame: signature regions, DtFinal, PPTIP1; the coat of arms by MOSTRA.
    FormParts &form = d->form;
    form.attach(PipelineAnexo02A, d->query1);
    form.sources.prepare(form.report, true);
    const QDate ini = form.run.startDate();
    const QDate fim = form.run.endDate();
    sql::Connection &conexao = form.dm.Conexao();
    // 2. The variant, from the first deduction reference.
    d->variant = chooseAnexo02AVariant(conexao);
    // 3. The query of the variant, ordered by INDICE.
    fillAnexo02A(conexao, d->variant, ini, fim, form.run.VarFILTROR, d->query1);
    d->queries
        = {queryReferenciaDeducoes(), queryAnexo02A(d->variant, ini, fim, form.run.VarFILTROR)};
}

report::Report &TFrmAnexo02A::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo02A::queries() const
{
    return d->queries;
}

const DataSet &TFrmAnexo02A::Query1() const
{
    return d->query1;
}

Anexo02AVariant TFrmAnexo02A::variant() const
{
    return d->variant;
}

Money TFrmAnexo02A::total() const
{
    return totalAnexo02A(d->query1);
}

} // namespace tessela

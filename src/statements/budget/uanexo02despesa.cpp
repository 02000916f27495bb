// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo02despesa.h"

#include "anexo02despesadata.h"
#include "anexo02despesalayout.h"
#include "datamodule.h"
#include "dataset.h"
#include "formparts.h"
#include "publications.h"
#include "report.h"

namespace tessela {

using namespace budget;

struct TFrmAnexo02Despesa::Private
{
    // Members start in declaration order. rows takes its name from the member's pipeline before
    // form builds that member's layout, so the dataset and the report's pipeline share one name.
    Private(Anexo02Despesa member, Tdm &dm, const RunContext &run, Interaction &interaction)
        : member(member)
        , rows(pipelineAnexo02Despesa(member))
        , form(dm, run, interaction, relatorioAnexo02Despesa(member))
    {}

    Anexo02Despesa member;
    DataSet rows;
    FormParts form; // its report reads `rows` through the member's pipeline
    // Kept after the fill so nameLookups can still read the cache's count.
    std::shared_ptr<ClassificationNames> names;
    QList<StatementQuery> queries;
};

TFrmAnexo02Despesa::TFrmAnexo02Despesa(Anexo02Despesa member, Tdm &dm, const RunContext &run,
                                       Interaction &interaction)
    : d(std::make_unique<Private>(member, dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo02Despesa::~TFrmAnexo02Despesa() = default;

void TFrmAnexo02Despesa::FormCreate()
{
    // 1. The frame: signature regions, DtFinal, the consolidation label; the coat of arms by
    // MOSTRA; the dotted codes and the element's rule.
    FormParts &form = d->form;
    // The dataset is attached before the sources are prepared and the hooks are set on the same
    // report.
    form.attach(pipelineAnexo02Despesa(d->member), d->rows);
    form.sources.prepare(form.report, true);
    setAnexo02DespesaHooks(form.report);
    // 2. The reserve clause over DESPES.
    const QString RD = form.dm.RD(QStringLiteral("DESPES"));
    // 3. The rows, their names and the elements' detail, in the member's order.
    sql::Connection &conexao = form.dm.Conexao();
    // A new cache for each run, released once the fill has used it. The pointer stays, so its
    // count can still be read.
    d->names = std::make_shared<ClassificationNames>(conexao);
    fillAnexo02Despesa(conexao, d->member, RD, form.run.VarFILTROD, d->names, d->rows);
    d->names->release();
    d->queries.clear();
    // An empty text means the member has no detail query. When there is one, it is listed before
    // the main query.
    if (const StatementQuery detail = queryDesdobros(d->member); !detail.text.isEmpty())
        d->queries << detail;
    d->queries << queryAnexo02Despesa(d->member, RD, form.run.VarFILTROD);
}

report::Report &TFrmAnexo02Despesa::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo02Despesa::queries() const
{
    return d->queries;
}

Anexo02Despesa TFrmAnexo02Despesa::member() const
{
    return d->member;
}

const DataSet &TFrmAnexo02Despesa::dataSet() const
{
    return d->rows;
}

Money TFrmAnexo02Despesa::total() const
{
    return d->rows.sum(QStringLiteral("VADEM"));
}

int TFrmAnexo02Despesa::nameLookups() const
{
    // Gives zero when no cache was made.
    return d->names ? d->names->lookups() : 0;
}

// Each subclass only fixes the member; the base constructor runs the whole computation.
TFrmAnexo02B::TFrmAnexo02B(Tdm &dm, const RunContext &run, Interaction &interaction)
    : TFrmAnexo02Despesa(Anexo02Despesa::B, dm, run, interaction)
{}

TFrmAnexo02C::TFrmAnexo02C(Tdm &dm, const RunContext &run, Interaction &interaction)
    : TFrmAnexo02Despesa(Anexo02Despesa::C, dm, run, interaction)
{}

TFrmAnexo02D::TFrmAnexo02D(Tdm &dm, const RunContext &run, Interaction &interaction)
    : TFrmAnexo02Despesa(Anexo02Despesa::D, dm, run, interaction)
{}

TFrmAnexo02E::TFrmAnexo02E(Tdm &dm, const RunContext &run, Interaction &interaction)
    : TFrmAnexo02Despesa(Anexo02Despesa::E, dm, run, interaction)
{}

} // namespace tessela

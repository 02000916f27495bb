#include "uanexo02a.h"

#include "anexo02adata.h"
#include "anexo02alayout.h"
#include "datamodule.h"
#include "dataset.h"
#include "datasetpipeline.h"
#include "dates.h"
#include "framesources.h"
#include "report.h"

#include <stdexcept>

namespace tessela {

using namespace budget;

struct TFrmAnexo02A::Private
{
    Private(Tdm &dm, const RunContext &run)
        : dm(dm)
        , run(run)
        , sources(dm, run)
    {}

    Tdm &dm;
    RunContext run;
    FrameSources sources;
    DataSet query1{QStringLiteral("Query1")};
    frame::DataSetPipeline pipeline{query1};
    report::Report relatorio1{relatorioAnexo02A()};
    Anexo02AVariant variant = Anexo02AVariant::Plain;
    QList<StatementQuery> queries;
};

namespace {

QDate runDate(const QString &text, const char *name)
{
    const QDate date = parseDisplayDate(text);
    if (!date.isValid())
        throw std::invalid_argument(std::string(name) + " is not a date: " + text.toStdString());
    return date;
}

} // namespace

TFrmAnexo02A::TFrmAnexo02A(Tdm &dm, const RunContext &run, Interaction &)
    : d(std::make_unique<Private>(dm, run))
{
    FormCreate();
}

TFrmAnexo02A::~TFrmAnexo02A() = default;

void TFrmAnexo02A::FormCreate()
{
    // 1. The frame: signature regions, DtFinal, PPTIP1; the coat of arms by MOSTRA.
    d->relatorio1.setPipeline(PipelineAnexo02A, &d->pipeline);
    d->sources.prepare(d->relatorio1, true);
    const QDate ini = runDate(d->run.DataINI, "DataINI");
    const QDate fim = runDate(d->run.DataFIM, "DataFIM");
    sql::Connection &conexao = d->dm.Conexao();
    // 2. The variant, from the first deduction reference.
    d->variant = chooseAnexo02AVariant(conexao);
    // 3. The query of the variant, ordered by INDICE.
    fillAnexo02A(conexao, d->variant, ini, fim, d->run.VarFILTROR, d->query1);
    d->queries
        = {queryReferenciaDeducoes(), queryAnexo02A(d->variant, ini, fim, d->run.VarFILTROR)};
}

report::Report &TFrmAnexo02A::report()
{
    return d->relatorio1;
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

#include "uanexo07.h"

#include "anexo07layout.h"
#include "datamodule.h"
#include "datasetpipeline.h"
#include "framesources.h"
#include "report.h"

namespace tessela {

using namespace programme;

struct TFrmAnexo07::Private
{
    Private(Tdm &dm, const RunContext &run)
        : dm(dm)
        , run(run)
        , sources(dm, run)
    {}

    Tdm &dm;
    RunContext run;
    FrameSources sources;
    Anexo07Data data;
    frame::DataSetPipeline pipeline{data.QueryAnexo7};
    report::Report relatorio{relatorioAnexo07()};
    QList<StatementQuery> ran;
};

TFrmAnexo07::TFrmAnexo07(Tdm &dm, const RunContext &run, Interaction &)
    : d(std::make_unique<Private>(dm, run))
{
    FormCreate();
}

TFrmAnexo07::~TFrmAnexo07() = default;

void TFrmAnexo07::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    d->relatorio.setPipeline(PipelineAnexo7, &d->pipeline);
    d->sources.prepare(d->relatorio, true);
    d->ran = fillAnexo07(d->dm.Conexao(), d->run.VarFILTROD, d->dm.RD(QStringLiteral("DESPES")),
                         d->run.VarFILTROR, d->data);
}

report::Report &TFrmAnexo07::report()
{
    return d->relatorio;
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

#include "uanexo06.h"

#include "anexo06layout.h"
#include "datamodule.h"
#include "datasetpipeline.h"
#include "framesources.h"
#include "report.h"

namespace tessela {

using namespace programme;

struct TFrmAnexo06::Private
{
    Private(Tdm &dm, const RunContext &run)
        : dm(dm)
        , run(run)
        , sources(dm, run)
    {}

    Tdm &dm;
    RunContext run;
    FrameSources sources;
    Anexo06Data data;
    frame::DataSetPipeline pipeline{data.QueryAnexo6};
    report::Report relatorio{relatorioAnexo06()};
    QList<StatementQuery> ran;
};

TFrmAnexo06::TFrmAnexo06(Tdm &dm, const RunContext &run, Interaction &)
    : d(std::make_unique<Private>(dm, run))
{
    FormCreate();
}

TFrmAnexo06::~TFrmAnexo06() = default;

void TFrmAnexo06::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    d->relatorio.setPipeline(PipelineAnexo6, &d->pipeline);
    d->sources.prepare(d->relatorio, true);
    d->ran = fillAnexo06(d->dm.Conexao(), d->run.VarFILTROD, d->dm.RD(QStringLiteral("DESPES")),
                         d->run.VarFILTROR, d->data);
}

report::Report &TFrmAnexo06::report()
{
    return d->relatorio;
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

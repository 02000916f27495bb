#include "uanexo09.h"

#include "anexo09layout.h"
#include "datamodule.h"
#include "datasetpipeline.h"
#include "framesources.h"
#include "report.h"

namespace tessela {

using namespace programme;

struct TFrmAnexo09::Private
{
    Private(Tdm &dm, const RunContext &run)
        : dm(dm)
        , run(run)
        , sources(dm, run)
    {}

    Tdm &dm;
    RunContext run;
    FrameSources sources;
    Anexo09Data data;
    frame::DataSetPipeline pipeline{data.QueryAnexo9};
    report::Report relatorio{relatorioAnexo09()};
    QList<StatementQuery> ran;
};

TFrmAnexo09::TFrmAnexo09(Tdm &dm, const RunContext &run, Interaction &)
    : d(std::make_unique<Private>(dm, run))
{
    FormCreate();
}

TFrmAnexo09::~TFrmAnexo09() = default;

void TFrmAnexo09::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    d->relatorio.setPipeline(PipelineAnexo9, &d->pipeline);
    d->sources.prepare(d->relatorio, true);
    d->ran = fillAnexo09(d->dm.Conexao(), d->dm.RD(QStringLiteral("DESPES")), d->run.VarFILTROD,
                         d->data);
}

report::Report &TFrmAnexo09::report()
{
    return d->relatorio;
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

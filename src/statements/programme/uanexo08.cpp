#include "uanexo08.h"

#include "anexo08layout.h"
#include "datamodule.h"
#include "datasetpipeline.h"
#include "dates.h"
#include "framesources.h"
#include "report.h"

#include <stdexcept>

namespace tessela {

using namespace programme;

struct TFrmAnexo08::Private
{
    Private(Tdm &dm, const RunContext &run)
        : dm(dm)
        , run(run)
        , sources(dm, run)
    {}

    Tdm &dm;
    RunContext run;
    FrameSources sources;
    Anexo08Data data;
    frame::DataSetPipeline pipeline{data.QueryAnexo8};
    report::Report relatorio{relatorioAnexo08()};
    QList<StatementQuery> ran;
};

TFrmAnexo08::TFrmAnexo08(Tdm &dm, const RunContext &run, Interaction &)
    : d(std::make_unique<Private>(dm, run))
{
    FormCreate();
}

TFrmAnexo08::~TFrmAnexo08() = default;

void TFrmAnexo08::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    d->relatorio.setPipeline(PipelineAnexo8, &d->pipeline);
    d->sources.prepare(d->relatorio, true);
    const QDate fim = parseDisplayDate(d->run.DataFIM);
    if (!fim.isValid())
        throw std::invalid_argument("DataFIM is not a date: " + d->run.DataFIM.toStdString());
    d->ran = fillAnexo08(d->dm.Conexao(), fim, d->dm.RD(QStringLiteral("DESPES")),
                         d->run.VarFILTROD, d->data);
}

report::Report &TFrmAnexo08::report()
{
    return d->relatorio;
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

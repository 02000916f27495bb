#include "uanexo10.h"

#include "anexo10layout.h"
#include "datamodule.h"
#include "dataset.h"
#include "datasetpipeline.h"
#include "dates.h"
#include "framesources.h"
#include "report.h"

#include <stdexcept>

namespace tessela {

using namespace budget;

struct TFrmAnexo10::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : dm(dm)
        , run(run)
        , interaction(interaction)
        , sources(dm, run)
    {}

    Tdm &dm;
    RunContext run;
    Interaction &interaction;
    FrameSources sources;
    DataSet query{QStringLiteral("QueryAnexo10")};
    frame::DataSetPipeline pipeline{query};
    report::Report relatorio10{relatorioAnexo10()};
    Previsao previsao = Previsao::Inicial;
    Anexo10Totals totals;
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

TFrmAnexo10::TFrmAnexo10(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo10::~TFrmAnexo10() = default;

void TFrmAnexo10::FormCreate()
{
    // 1. Signature regions, DtFinal and PPTIP1; the logo only when MOSTRA is "S".
    d->relatorio10.setPipeline(PipelineAnexo10, &d->pipeline);
    d->sources.prepare(d->relatorio10, true);
    const QDate inicio = runDate(d->run.DataINI, "DataINI");
    const QDate fim = runDate(d->run.DataFIM, "DataFIM");
    // 2. The forecast question: the updated forecast only when asked for.
    d->previsao = Tdm::ATUALIZADA(d->interaction) == 1 ? Previsao::Atualizada : Previsao::Inicial;
    // 3. The headings of levels 1 to 7, ordered by N1.
    d->queries = {queryAnexo10(d->previsao, inicio, fim, d->run.VarFILTROR)};
    fillAnexo10(d->dm.Conexao(), d->previsao, inicio, fim, d->run.VarFILTROR, d->query);
    // 4. The grand-total difference in its column (PpDBCalc3Print).
    d->totals = sumAnexo10(d->query);
    report::ReportLayout &layout = d->relatorio10.layout();
    layout.findItem(DiferencaMais10)->visible = d->totals.diferencaParaMais();
    layout.findItem(DiferencaMenos10)->visible = !d->totals.diferencaParaMais();
}

report::Report &TFrmAnexo10::report()
{
    return d->relatorio10;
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

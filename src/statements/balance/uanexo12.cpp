#include "uanexo12.h"

#include "anexo12layout.h"
#include "anexo12queries.h"
#include "datamodule.h"
#include "dataset.h"
#include "datasetpipeline.h"
#include "framesources.h"
#include "numberformat.h"
#include "report.h"
#include "reportframe.h"

namespace tessela {

using namespace balance;

struct TFrmAnexo12::Private
{
    Private(Tdm &dm, const RunContext &run)
        : dm(dm)
        , sources(dm, run)
    {}

    Tdm &dm;
    FrameSources sources;
    DataSet receita{QStringLiteral("QueryAnexo12Rec")};
    DataSet despesa{QStringLiteral("QueryAnexo12Desp")};
    frame::DataSetPipeline receitaPipeline{receita};
    frame::DataSetPipeline despesaPipeline{despesa};
    report::Report relatorio12{relatorioAnexo12()};
    Anexo12Data data;
};

TFrmAnexo12::TFrmAnexo12(Tdm &dm, const RunContext &run, Interaction &)
    : d(std::make_unique<Private>(dm, run))
{
    FormCreate();
}

TFrmAnexo12::~TFrmAnexo12() = default;

void TFrmAnexo12::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the logo only when MOSTRA is "S".
    d->relatorio12.setPipeline(PipelineReceita12, &d->receitaPipeline);
    d->relatorio12.setPipeline(PipelineDespesa12, &d->despesaPipeline);
    d->sources.prepare(d->relatorio12, true);
    // The closing date is filled but its place stays hidden in this model.
    if (report::ReportItem *date = d->relatorio12.layout().findItem(QStringLiteral("DtFinal")))
        date->visible = false;

    d->data = computeAnexo12(d->dm.Conexao());
    fillAnexo12Receita(d->receita, d->data.receita.lines);
    fillAnexo12Despesa(d->despesa, d->data.despesa.lines);

    const auto setRow = [this](const char *const names[3], const Anexo12Row &row) {
        const Money values[3] = {row.previsao, row.execucao, row.diferenca};
        for (int c = 0; c < 3; ++c)
            if (report::ReportItem *item
                = d->relatorio12.layout().findItem(QString::fromLatin1(names[c])))
                item->text = formatFloat(frame::FormatoValor, values[c]);
    };
    static const char *const deficit[3] = {"DEFPREV", "DEFEXEC", "DEFDIF"};
    static const char *const receitaTotal[3] = {"TOTPREV", "TOTEXEC", "TOTDIF"};
    static const char *const superavit[3] = {"SUPPREV", "SUPEXEC", "SUPDIF"};
    static const char *const despesaTotal[3] = {"TOTDPREV", "TOTDEXEC", "TOTDDIF"};
    setRow(deficit, d->data.receita.fechamento);
    setRow(receitaTotal, d->data.receita.total);
    setRow(superavit, d->data.despesa.fechamento);
    setRow(despesaTotal, d->data.despesa.total);
}

report::Report &TFrmAnexo12::report()
{
    return d->relatorio12;
}

QList<StatementQuery> TFrmAnexo12::queries() const
{
    return anexo12Queries();
}

const DataSet &TFrmAnexo12::QueryAnexo12Rec() const
{
    return d->receita;
}

const DataSet &TFrmAnexo12::QueryAnexo12Desp() const
{
    return d->despesa;
}

const Anexo12Data &TFrmAnexo12::data() const
{
    return d->data;
}

} // namespace tessela

#include "uanexo12.h"

#include "anexo12layout.h"
#include "anexo12queries.h"
#include "datamodule.h"
#include "dataset.h"
#include "formparts.h"
#include "numberformat.h"
#include "report.h"
#include "reportframe.h"

namespace tessela {

using namespace balance;

struct TFrmAnexo12::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo12())
    {}

    DataSet receita{QStringLiteral("QueryAnexo12Rec")};
    DataSet despesa{QStringLiteral("QueryAnexo12Desp")};
    FormParts form; // its report `relatorio12` reads both datasets
    Anexo12Data data;
};

TFrmAnexo12::TFrmAnexo12(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo12::~TFrmAnexo12() = default;

void TFrmAnexo12::FormCreate()
{
    // The signature regions, DtFinal and PPTIP1; the logo only when MOSTRA is "S".
    FormParts &form = d->form;
    form.attach(PipelineReceita12, d->receita);
    form.attach(PipelineDespesa12, d->despesa);
    form.sources.prepare(form.report, true);
    // The closing date is filled but its place stays hidden in this model.
    if (report::ReportItem *date = form.report.layout().findItem(QStringLiteral("DtFinal")))
        date->visible = false;

    d->data = computeAnexo12(form.dm.Conexao());
    fillAnexo12Receita(d->receita, d->data.receita.lines);
    fillAnexo12Despesa(d->despesa, d->data.despesa.lines);

    const auto setRow = [&form](const char *const names[3], const Anexo12Row &row) {
        const Money values[3] = {row.previsao, row.execucao, row.diferenca};
        for (int column = 0; column < 3; ++column)
            form.setCaption(QString::fromLatin1(names[column]),
                            formatFloat(frame::FormatoValor, values[column]));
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
    return d->form.report;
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

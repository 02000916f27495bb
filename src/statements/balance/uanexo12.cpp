// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo12.h"

#include "anexo12layout.h"
#include "anexo12queries.h"
#include "datamodule.h"
#include "dataset.h"
#include "formparts.h"
#include "ledgerqueries.h"
#include "numberformat.h"
#include "report.h"
#include "reportframe.h"

namespace tessela {

using namespace balance;

// Holds both lists, the form whose report reads them, the figures computed at creation, and the
// ledger clause that traceOf caches.
struct TFrmAnexo12::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo12())
    {}

    DataSet receita{QStringLiteral("QueryAnexo12Rec")};
    DataSet despesa{QStringLiteral("QueryAnexo12Desp")};
    // Declared after the datasets; FormCreate attaches both of them to the report before preparing
    // the sources.
    FormParts form; // its report `relatorio12` reads both datasets
    Anexo12Data data;
    // Mutable so that the const traceOf can fill it on the first trace that needs it; later traces
    // reuse the stored clause.
    mutable std::optional<QString> closingClause; // read from FINAL at the first trace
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
    // The datasets are attached before prepare, so the report finds both pipelines when its
    // sources are set up.
    form.attach(PipelineReceita12, d->receita);
    form.attach(PipelineDespesa12, d->despesa);
    form.sources.prepare(form.report, true);
    // The closing date is filled but its place stays hidden in this model.
    if (report::ReportItem *date = form.report.layout().findItem(QStringLiteral("DtFinal")))
        date->visible = false;

    // The figures are computed once, here, and both the printed lists and every later trace read
    // this same data.
    d->data = computeAnexo12(form.dm.Conexao());
    fillAnexo12Receita(d->receita, d->data.receita.lines);
    fillAnexo12Despesa(d->despesa, d->data.despesa.lines);

    // Writes a row's previsão, execução and diferença, in that order, into its three captions,
    // each formatted with FormatoValor; the deficit row, for example, fills DEFPREV, DEFEXEC and
    // DEFDIF.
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
    // The receita side's closing row fills the deficit captions and the despesa side's closing row
    // fills the surplus captions.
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

std::optional<TraceSource> TFrmAnexo12::traceOf(const report::TextOrigin &origin) const
{
    // The clause is read from the database only on the first call; captions and lines use it,
    // while sums never do.
    const auto closing = [this]() -> const QString & {
        if (!d->closingClause)
            d->closingClause = ledgerClosingClause(d->form.dm.Conexao());
        return *d->closingClause;
    };
    // An origin that is not data is a caption; without an item name there is nothing to trace.
    if (!origin.isData()) {
        if (origin.item.isEmpty())
            return std::nullopt;
        return traceAnexo12Caption(origin.item, d->data, closing());
    }
    // Only the two list pipelines are traced; an origin from any other pipeline yields nothing.
    const bool receita = origin.pipeline == PipelineReceita12;
    if (!receita && origin.pipeline != PipelineDespesa12)
        return std::nullopt;
    const DataSet &list = receita ? d->receita : d->despesa;
    // A sum opens into the printed lines it adds, labelled by titco from firstRow to lastRow, and
    // only for the six amount fields, matched regardless of case.
    if (origin.isSum()) {
        static const QStringList amounts{QStringLiteral("prev"),      QStringLiteral("exec"),
                                         QStringLiteral("dif"),       QStringLiteral("totalPRev"),
                                         QStringLiteral("TOTalExec"), QStringLiteral("Dif")};
        if (!amounts.contains(origin.field, Qt::CaseInsensitive))
            return std::nullopt;
        return TraceSource{
            QStringLiteral("Soma das linhas"),
            {},
            partsOf(list, QStringLiteral("titco"), origin.field, origin.firstRow, origin.lastRow)};
    }
    // A row outside the list yields nothing instead of reading past its records.
    if (origin.row < 0 || origin.row >= list.recordCount())
        return std::nullopt;
    return traceAnexo12Line(list, receita, origin.row, origin.field, closing());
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

// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo01.h"

#include "anexo01layout.h"
#include "anexo01queries.h"
#include "connection.h"
#include "datamodule.h"
#include "dataset.h"
#include "exerciseyear.h"
#include "formparts.h"
#include "intrabudget.h"
#include "report.h"
#include "usererror.h"

namespace tessela {

using namespace budget;

struct TFrmAnexo01::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo01())
    {}

    DataSet ativo{QStringLiteral("CDSATIVO")};
    DataSet passivo{QStringLiteral("CDSPASSIVO")};
    FormParts form; // its report `relatorio` reads both datasets
    Anexo01Totals totals;
    QList<StatementQuery> queries; // as the run read its two sides
    Anexo01TraceRun traceRun;      // the same period and clauses, for the traces
};

namespace {

// The superávit and déficit lines print bold, every other line regular.
void boldBalancingLines(report::PrintingItem &item)
{
    const QString nome = item.value(QStringLiteral("NOME2")).toText();
    item.bold = nome.startsWith(QLatin1String("SUP")) || nome.startsWith(QLatin1String("DEF"));
}

// A side without rows prints nothing, not even its "TOTAL".
void hideEmptySide(report::ReportLayout &layout, const QString &subReport, const DataSet &rows)
{
    for (report::ReportLayout &sub : layout.subReports)
        if (sub.name == subReport && rows.isEmpty()) {
            sub.summary.visible = false;
            sub.summary.height = 0;
        }
}

} // namespace

TFrmAnexo01::TFrmAnexo01(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo01::~TFrmAnexo01() = default;

void TFrmAnexo01::FormCreate()
{
    // The signature regions, DtFinal and PPTIPO; this statement always prints the coat of arms.
    FormParts &form = d->form;
    form.attach(PipelineAtivo, d->ativo);
    form.attach(PipelinePassivo, d->passivo);
    form.sources.prepare(form.report, false);
    form.report.setHook(NomeAtivo, boldBalancingLines);
    form.report.setHook(NomePassivo, boldBalancingLines);
    const RunContext &run = form.run;
    CALCULA_RELATORIO(run.startDate(), run.endDate(), run.VarFILTROR, run.VarFILTROD);
}

void TFrmAnexo01::CALCULA_RELATORIO(QDate, QDate DataFIM, const QString &VarFILTROR,
                                    const QString &VarFILTROD)
{
    sql::Connection &conexao = d->form.dm.Conexao();
    // 1. The exercise.
    const int ano = exerciseYear(d->form.dm.cli());
    if (!DataFIM.isValid())
        throw UserError(QStringLiteral("A data final do período não foi informada."));
    // 2. The intra-budgetary revenue headings (the only write).
    insertIntraBudgetTitles(conexao);
    // 3 to 6. Both sides and their totals.
    d->queries = anexo01Queries(ano, DataFIM, VarFILTROR, VarFILTROD);
    d->traceRun = {ano, DataFIM, VarFILTROR, VarFILTROD};
    d->totals = fillAnexo01(conexao, d->queries[0], d->queries[1], d->ativo, d->passivo);
    // 7. The balancing rows; 8. the order.
    appendBalancingRows(d->totals, d->ativo, d->passivo);
    orderAnexo01(d->ativo, d->passivo);
    hideEmptySide(d->form.report.layout(), SubReportAtivo, d->ativo);
    hideEmptySide(d->form.report.layout(), SubReportPassivo, d->passivo);
}

report::Report &TFrmAnexo01::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo01::queries() const
{
    return d->queries;
}

std::optional<TraceSource> TFrmAnexo01::traceOf(const report::TextOrigin &origin) const
{
    const bool ativo = origin.pipeline == PipelineAtivo;
    if ((!ativo && origin.pipeline != PipelinePassivo) || origin.field != QLatin1String("EXECUCAO"))
        return std::nullopt;
    const DataSet &side = ativo ? d->ativo : d->passivo;
    if (origin.isSum()) {
        // "SUB TOTAL" of a category or "TOTAL" of the side: the lines it sums.
        TraceSource source;
        source.description = QStringLiteral("Soma das linhas de ")
                             + QLatin1String(ativo ? "R E C E I T A" : "D E S P E S A");
        source.parts = partsOf(side, QStringLiteral("NOME2"), QStringLiteral("EXECUCAO"),
                               origin.firstRow, origin.lastRow);
        return source;
    }
    if (origin.row < 0 || origin.row >= side.recordCount())
        return std::nullopt;
    return traceAnexo01Line(d->traceRun, d->ativo, d->passivo, ativo, origin.row);
}

const DataSet &TFrmAnexo01::CDSATIVO() const
{
    return d->ativo;
}

const DataSet &TFrmAnexo01::CDSPASSIVO() const
{
    return d->passivo;
}

const Anexo01Totals &TFrmAnexo01::totals() const
{
    return d->totals;
}

} // namespace tessela

#include "uanexo01.h"

#include "anexo01layout.h"
#include "anexo01queries.h"
#include "connection.h"
#include "datamodule.h"
#include "dataset.h"
#include "datasetpipeline.h"
#include "dates.h"
#include "framesources.h"
#include "intrabudget.h"
#include "report.h"

#include <stdexcept>

namespace tessela {

using namespace budget;

struct TFrmAnexo01::Private
{
    Private(Tdm &dm, const RunContext &run)
        : dm(dm)
        , run(run)
        , sources(dm, run)
    {}

    Tdm &dm;
    RunContext run;
    FrameSources sources;
    DataSet ativo{QStringLiteral("CDSATIVO")};
    DataSet passivo{QStringLiteral("CDSPASSIVO")};
    frame::DataSetPipeline DBPIPATIVO{ativo};
    frame::DataSetPipeline DBPIPPASSIVO{passivo};
    report::Report relatorio{relatorioAnexo01()};
    Anexo01Totals totals;
    QList<StatementQuery> queries; // as the run read its two sides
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

// The exercise of the entity parameters (CADCLI.MEXER), a four-digit year.
int exercicio(sql::Connection &connection)
{
    const QString mexer = connection.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"))
                              .toString()
                              .trimmed();
    bool ok = false;
    const int year = mexer.toInt(&ok);
    if (!ok || year < 1 || year > 9999)
        throw std::runtime_error("CADCLI.MEXER does not hold an exercise year");
    return year;
}

} // namespace

TFrmAnexo01::TFrmAnexo01(Tdm &dm, const RunContext &run, Interaction &)
    : d(std::make_unique<Private>(dm, run))
{
    FormCreate();
}

TFrmAnexo01::~TFrmAnexo01() = default;

void TFrmAnexo01::FormCreate()
{
    // The signature regions, DtFinal and PPTIPO; this statement always prints the coat of arms.
    d->relatorio.setPipeline(PipelineAtivo, &d->DBPIPATIVO);
    d->relatorio.setPipeline(PipelinePassivo, &d->DBPIPPASSIVO);
    d->sources.prepare(d->relatorio, false);
    d->relatorio.setHook(NomeAtivo, boldBalancingLines);
    d->relatorio.setHook(NomePassivo, boldBalancingLines);
    CALCULA_RELATORIO(d->run.DataINI, d->run.DataFIM, d->run.VarFILTROR, d->run.VarFILTROD);
}

void TFrmAnexo01::CALCULA_RELATORIO(const QString &, const QString &DataFIM,
                                    const QString &VarFILTROR, const QString &VarFILTROD)
{
    sql::Connection &conexao = d->dm.Conexao();
    // 1. The exercise.
    const int ano = exercicio(conexao);
    const QDate fim = parseDisplayDate(DataFIM);
    if (!fim.isValid())
        throw std::invalid_argument("DataFIM is not a date: " + DataFIM.toStdString());
    // 2. The intra-budgetary revenue headings (the only write).
    insertIntraBudgetTitles(conexao);
    // 3 to 6. Both sides and their totals.
    d->queries = anexo01Queries(ano, fim, VarFILTROR, VarFILTROD);
    d->totals = fillAnexo01(conexao, d->queries[0], d->queries[1], d->ativo, d->passivo);
    // 7. The balancing rows; 8. the order.
    appendBalancingRows(d->totals, d->ativo, d->passivo);
    orderAnexo01(d->ativo, d->passivo);
    hideEmptySide(d->relatorio.layout(), SubReportAtivo, d->ativo);
    hideEmptySide(d->relatorio.layout(), SubReportPassivo, d->passivo);
}

report::Report &TFrmAnexo01::report()
{
    return d->relatorio;
}

QList<StatementQuery> TFrmAnexo01::queries() const
{
    return d->queries;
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

#include "ubalancoorcamentario.h"

#include "balancoorcamentariolayout.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dataset.h"
#include "datasetpipeline.h"
#include "dates.h"
#include "framesources.h"
#include "interaction.h"
#include "intrabudget.h"
#include "report.h"

namespace tessela {

using namespace balance;

struct TFrmBalancoOrcamentario::Private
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
    DataSet ativo{QStringLiteral("CDSATIVO")};
    DataSet passivo{QStringLiteral("CDSPASSIVO")};
    frame::DataSetPipeline DBPIPATIVO{ativo};
    frame::DataSetPipeline DBPIPPASSIVO{passivo};
    report::Report relatorio{relatorioBalancoOrcamentario()};
    BalancoOptions options;
    BalancoTotals totals;
    BalancingLabels labels;
};

namespace {

void setCaption(report::Report &report, const QString &item, const QString &text)
{
    if (report::ReportItem *found = report.layout().findItem(item))
        found->text = text;
}

} // namespace

TFrmBalancoOrcamentario::TFrmBalancoOrcamentario(Tdm &dm, const RunContext &run,
                                                 Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmBalancoOrcamentario::~TFrmBalancoOrcamentario() = default;

QString TFrmBalancoOrcamentario::perguntaTransferencias()
{
    return QStringLiteral(
        "Considerar as \"TRANSF. FINANCEIRAS/REPASSES\" para apuração de DEFICIT/SUPERAVIT "
        "de execução no balanço orçamentário?");
}

void TFrmBalancoOrcamentario::FormCreate()
{
    // 1. Signature regions, DtFinal and PPTIPO; the logo always prints in this model.
    d->relatorio.setPipeline(PipelineAtivo, &d->DBPIPATIVO);
    d->relatorio.setPipeline(PipelinePassivo, &d->DBPIPPASSIVO);
    d->sources.prepare(d->relatorio, false);
    // 2. The forecast filter: entity, group and link of RECDIS, entries up to the closing date.
    //    It rewrites the caption: the transfers question and PPTIPO read the caption it leaves,
    //    never the one a run for another scope left before.
    if (d->run.scope) {
        d->options.filtroPrevisao = d->run.scope->MontaFiltro(
            QStringLiteral("RECDIS"), QStringLiteral("RECDIS"), QStringLiteral("RECDIS"),
            QStringLiteral("RECALP.DTLAN"), QStringLiteral("AND"));
        d->run.Tipo = d->run.scope->Tipo();
        setCaption(d->relatorio, QStringLiteral("PPTIPO"), d->run.Tipo);
    }
    // 3. The title.
    setCaption(d->relatorio, QStringLiteral("Tit2"), tituloDoRelatorio());
    // 4.
    Monta();
}

QString TFrmBalancoOrcamentario::tituloDoRelatorio()
{
    if (!estadoMAouMS(d->dm))
        return TituloPadrao;
    const QDate fim = parseDisplayDate(d->run.DATA_FIM);
    const QDate fimDoExercicio(d->run.exercise(), 12, 31);
    if (fim.isValid() && fim >= fimDoExercicio) {
        const std::optional<QString> typed
            = d->interaction.input(QStringLiteral("Título do relatório"),
                                   QStringLiteral("Digite o título do relatório..."), TituloPadrao);
        return typed.value_or(TituloPadrao); // a cancelled box keeps the default
    }
    // A period that ends before the year does: the monthly trial balance.
    const int month = fim.isValid() ? fim.month() : d->run.DATA_FIM.mid(3, 2).toInt();
    return QStringLiteral("BALANCETE ORÇAMENTÁRIO - ") + monthNameUpper(month);
}

void TFrmBalancoOrcamentario::Monta()
{
    // 1. The intra-budgetary revenue titles (the only write).
    insertIntraBudgetTitles(d->dm.Conexao());
    // 2. Transfers: a consolidated run never asks and never excludes.
    if (d->run.Tipo != QLatin1String("CONSOLIDADO"))
        d->options.excluirTransferencias
            = d->interaction.question(QStringLiteral("Atenção"), perguntaTransferencias())
              == DialogButton::No;
    // 3. Initial or updated forecast.
    d->options.atualizada = Tdm::ATUALIZADA(d->interaction) == 1;
    setCaption(d->relatorio, QStringLiteral("TIT_PREV"),
               d->options.atualizada ? QStringLiteral("ATUALIZADA") : QStringLiteral("INICIAL"));
    // 4 to 7. Both sides.
    BalancoSides sides = computeBalanco(d->dm.Conexao(), d->options);
    defineBalancoFields(d->ativo);
    fillBalanco(d->ativo, sides.receita);
    d->ativo.addIndex(QStringLiteral("N2"), QStringLiteral("N2"));
    d->ativo.setIndexName(QStringLiteral("N2"));
    defineBalancoFields(d->passivo);
    fillBalanco(d->passivo, sides.despesa);
    d->totals = sides.totals;
    // 8. The balancing lines.
    d->labels = balancingLabels(d->totals);
    const BalancingLabels &l = d->labels;
    const std::pair<const char *, const QString *> captions[] = {
        {"PDEFICIT", &l.PDEFICIT},     {"EDEFICIT", &l.EDEFICIT},     {"DDEFICIT", &l.DDEFICIT},
        {"RPTOTAL", &l.RPTOTAL},       {"RETOTAL", &l.RETOTAL},       {"RDTOTAL", &l.RDTOTAL},
        {"PSUPERAVIT", &l.PSUPERAVIT}, {"ESUPERAVIT", &l.ESUPERAVIT}, {"DSUPERAVIT", &l.DSUPERAVIT},
        {"DPTOTAL", &l.DPTOTAL},       {"DETOTAL", &l.DETOTAL},       {"DDTOTAL", &l.DDTOTAL},
    };
    for (const auto &[name, text] : captions)
        setCaption(d->relatorio, QString::fromLatin1(name), *text);
}

report::Report &TFrmBalancoOrcamentario::report()
{
    return d->relatorio;
}

QList<StatementQuery> TFrmBalancoOrcamentario::queries() const
{
    return balancoQueries(d->options);
}

const DataSet &TFrmBalancoOrcamentario::CDSATIVO() const
{
    return d->ativo;
}

const DataSet &TFrmBalancoOrcamentario::CDSPASSIVO() const
{
    return d->passivo;
}

const BalancoTotals &TFrmBalancoOrcamentario::totals() const
{
    return d->totals;
}

const BalancingLabels &TFrmBalancoOrcamentario::labels() const
{
    return d->labels;
}

const BalancoOptions &TFrmBalancoOrcamentario::options() const
{
    return d->options;
}

QString TFrmBalancoOrcamentario::Tit2() const
{
    const report::ReportItem *item = d->relatorio.layout().findItem(QStringLiteral("Tit2"));
    return item ? item->text : QString();
}

QString TFrmBalancoOrcamentario::TIT_PREV() const
{
    const report::ReportItem *item = d->relatorio.layout().findItem(QStringLiteral("TIT_PREV"));
    return item ? item->text : QString();
}

QString TFrmBalancoOrcamentario::filtroPrevisao() const
{
    return d->options.filtroPrevisao;
}

} // namespace tessela

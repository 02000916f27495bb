// SPDX-License-Identifier: GPL-3.0-or-later

#include "ubalancoorcamentario.h"

#include "balancoorcamentariolayout.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dataset.h"
#include "dates.h"
#include "formparts.h"
#include "interaction.h"
#include "intrabudget.h"
#include "ledgerqueries.h"
#include "report.h"
#include "statementdescriptor.h"

namespace tessela {

using namespace balance;

// Produces the budget balance. The constructor's FormCreate attaches the revenue dataset (ativo)
// and the expenditure dataset (passivo) to their report pipelines and sets the forecast filter,
// scope type and title captions; Monta then computes both sides, the totals and the
// deficit/surplus labels. Options, totals and labels are written once, in Monta, and afterwards
// only read by queries(), traceOf() and the accessors. traceOf maps a printed text back to its
// sources: captions go to the balancing composition, summed cells to their rows, and single cells
// to that row's ledger trace. The ledger closing clause is fetched lazily and cached.
struct TFrmBalancoOrcamentario::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioBalancoOrcamentario())
    {}

    // Named CDSATIVO; it is attached to PipelineAtivo and receives the revenue side from
    // computeBalanco.
    DataSet ativo{QStringLiteral("CDSATIVO")};
    // Named CDSPASSIVO; it is attached to PipelinePassivo and receives the expenditure side.
    DataSet passivo{QStringLiteral("CDSPASSIVO")};
    // Declared after both datasets, so it is constructed after them and destroyed before them: the
    // datasets its report reads outlive it.
    FormParts form; // its report `relatorio` reads both datasets
    BalancoOptions options;
    BalancoTotals totals;
    BalancingLabels labels;
    // Mutable because the const traceOf fills it on demand. Only single-row traces need it, so a
    // run that is never traced never queries it.
    mutable std::optional<QString> closingClause; // read from FINAL at the first trace
};

TFrmBalancoOrcamentario::TFrmBalancoOrcamentario(Tdm &dm, const RunContext &run,
                                                 Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    // FormCreate runs inside the constructor, so the datasets are filled and the captions set
    // before any accessor can be called.
    FormCreate();
}

TFrmBalancoOrcamentario::~TFrmBalancoOrcamentario() = default;

// Static, so the question text is available without building the statement.
QString TFrmBalancoOrcamentario::perguntaTransferencias()
{
    return QStringLiteral(
        "Considerar as \"TRANSF. FINANCEIRAS/REPASSES\" para apuração de DEFICIT/SUPERAVIT "
        "de execução no balanço orçamentário?");
}

void TFrmBalancoOrcamentario::FormCreate()
{
    // 1. Signature regions, DtFinal and PPTIPO; the logo always prints in this model.
    FormParts &form = d->form;
    form.attach(PipelineAtivo, d->ativo);
    form.attach(PipelinePassivo, d->passivo);
    form.sources.prepare(form.report, false);
    // 2. The forecast filter: entity, group and link of RECDIS, entries up to the closing date.
    //    It rewrites the caption: the transfers question and PPTIPO read the caption it leaves,
    //    never the one a run for another scope left before.
    if (form.run.scope) {
        // The clause is stored in options, so it reaches computeBalanco, balancoQueries and
        // traceBalancoLine alike.
        d->options.filtroPrevisao = form.run.scope->MontaFiltro(
            QStringLiteral("RECDIS"), QStringLiteral("RECDIS"), QStringLiteral("RECDIS"),
            QStringLiteral("RECALP.DTLAN"), QStringLiteral("AND"));
        // With no scope, Tipo and PPTIPO keep whatever the run already held.
        form.run.Tipo = form.run.scope->Tipo();
        form.setCaption(QStringLiteral("PPTIPO"), form.run.Tipo);
    }
    // 3. The title.
    form.setCaption(QStringLiteral("Tit2"), tituloDoRelatorio());
    // 4.
    Monta();
}

// Both conditions must hold. For an MA or MS entity, a closing on 31 December of the exercise
// qualifies; a closing on 30 November does not, and gets the monthly heading instead.
bool TFrmBalancoOrcamentario::tituloDigitado(Tdm &dm, const RunContext &run)
{
    return estadoMAouMS(dm) && run.closing() >= QDate(run.exercise(), 12, 31);
}

// There are three outcomes. Entities other than MA/MS always get TituloPadrao. MA/MS runs closing
// the whole year use the run's "titulo" option, falling back to TituloPadrao. MA/MS runs closing
// earlier get the monthly heading built from the closing month.
QString TFrmBalancoOrcamentario::tituloDoRelatorio()
{
    const FormParts &form = d->form;
    if (!estadoMAouMS(form.dm))
        return TituloPadrao;
    if (tituloDigitado(form.dm, form.run))
        return form.run.option(QStringLiteral("titulo"), TituloPadrao);
    // A period that ends before the year does: the monthly trial balance.
    return QStringLiteral("BALANCETE ORÇAMENTÁRIO - ") + monthNameUpper(form.run.closing().month());
}

void TFrmBalancoOrcamentario::Monta()
{
    FormParts &form = d->form;
    // 1. The intra-budgetary revenue titles (the only write).
    insertIntraBudgetTitles(form.dm.Conexao());
    // 2. Transfers: a consolidated run never asks and never excludes.
    d->options.excluirTransferencias
        = form.run.Tipo != QLatin1String("CONSOLIDADO")
          && form.run.option(QStringLiteral("transferencias")) == QLatin1String("nao");
    // 3. Initial or updated forecast, as the run's "previsao" option chose.
    d->options.atualizada
        = form.run.option(QStringLiteral("previsao")) == QLatin1String("atualizada");
    form.setCaption(QStringLiteral("TIT_PREV"), d->options.atualizada ? QStringLiteral("ATUALIZADA")
                                                                      : QStringLiteral("INICIAL"));
    form.setCaption(PrevisaoOrcamentario, options::previsaoCaption(d->options.atualizada));
    // 4 to 7. Both sides.
    BalancoSides sides = computeBalanco(form.dm.Conexao(), d->options);
    defineBalancoFields(d->ativo);
    fillBalanco(d->ativo, sides.receita);
    // Only the revenue side is given an index here, on N2.
    d->ativo.addIndex(QStringLiteral("N2"), QStringLiteral("N2"));
    d->ativo.setIndexName(QStringLiteral("N2"));
    defineBalancoFields(d->passivo);
    fillBalanco(d->passivo, sides.despesa);
    d->totals = sides.totals;
    // 8. The balancing lines.
    d->labels = balancingLabels(d->totals);
    const BalancingLabels &labels = d->labels;
    // Each caption name is paired with a pointer into d->labels, which lives as long as the
    // statement, so the pointers stay valid through the loop.
    const std::pair<const char *, const QString *> captions[] = {
        {"PDEFICIT", &labels.PDEFICIT},     {"EDEFICIT", &labels.EDEFICIT},
        {"DDEFICIT", &labels.DDEFICIT},     {"RPTOTAL", &labels.RPTOTAL},
        {"RETOTAL", &labels.RETOTAL},       {"RDTOTAL", &labels.RDTOTAL},
        {"PSUPERAVIT", &labels.PSUPERAVIT}, {"ESUPERAVIT", &labels.ESUPERAVIT},
        {"DSUPERAVIT", &labels.DSUPERAVIT}, {"DPTOTAL", &labels.DPTOTAL},
        {"DETOTAL", &labels.DETOTAL},       {"DDTOTAL", &labels.DDTOTAL},
    };
    for (const auto &[name, text] : captions)
        form.setCaption(QString::fromLatin1(name), *text);
}

report::Report &TFrmBalancoOrcamentario::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmBalancoOrcamentario::queries() const
{
    return balancoQueries(d->options);
}

std::optional<TraceSource> TFrmBalancoOrcamentario::traceOf(const report::TextOrigin &origin) const
{
    // A non-data text traces only if balancingParts recognises its item as a balancing line; any
    // other caption yields no trace.
    if (!origin.isData()) {
        std::optional<std::vector<TracePart>> parts
            = balancingParts(origin.item, d->totals, d->labels);
        if (!parts)
            return std::nullopt;
        return TraceSource{QStringLiteral("Composição de ") + origin.item, {}, std::move(*parts)};
    }
    // Only the two pipelines and the three amount columns trace. The field is upper-cased first,
    // so "previsao" matches "PREVISAO".
    const bool receita = origin.pipeline == PipelineAtivo;
    if (!receita && origin.pipeline != PipelinePassivo)
        return std::nullopt;
    const DataSet &side = receita ? d->ativo : d->passivo;
    const QString column = origin.field.toUpper();
    if (column != QLatin1String("PREVISAO") && column != QLatin1String("EXECUCAO")
        && column != QLatin1String("DIFERENCA"))
        return std::nullopt;
    // A summed text traces to the rows it covered, each named by NOME2 with its amount in the same
    // column.
    if (origin.isSum()) {
        TraceSource source;
        source.description = QStringLiteral("Soma das linhas");
        source.parts
            = partsOf(side, QStringLiteral("NOME2"), column, origin.firstRow, origin.lastRow);
        return source;
    }
    // An out-of-range row yields no trace instead of reading outside the dataset.
    if (origin.row < 0 || origin.row >= side.recordCount())
        return std::nullopt;
    if (!d->closingClause)
        d->closingClause = ledgerClosingClause(d->form.dm.Conexao());
    return traceBalancoLine(side, receita, origin.row, column, *d->closingClause, d->options);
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
    // Read back from the caption, so it reflects the choice tituloDoRelatorio made in FormCreate.
    return d->form.caption(QStringLiteral("Tit2"));
}

QString TFrmBalancoOrcamentario::TIT_PREV() const
{
    return d->form.caption(QStringLiteral("TIT_PREV"));
}

QString TFrmBalancoOrcamentario::filtroPrevisao() const
{
    return d->options.filtroPrevisao;
}

} // namespace tessela

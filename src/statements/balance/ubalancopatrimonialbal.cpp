// SPDX-License-Identifier: GPL-3.0-or-later

#include "ubalancopatrimonialbal.h"

#include "balancopatrimonialdata.h"
#include "contasrelatorio.h"
#include "interaction.h"
#include "numberformat.h"
#include "reportframe.h"
#include "titulorelatorio.h"

namespace tessela {

using namespace balance;

namespace balance {

// Builds the patrimonial balance on a shared ContasRelatorio. The run's "modo" option picks the
// analytic or synthetic command texts, abrir fills both sides, and each side's running totals are
// then computed from the filled datasets. FormCreate next installs per-side print hooks that
// decide, line by line while printing, whether a detail line or an N4 underline shows, what each
// section caption reads and which running total a section total prints. modoDe maps exactly
// "sintetico" to the synthetic mode and any other answer, including none, to analytic.
ModoContas modoDe(const RunContext &run)
{
    return run.option(QStringLiteral("modo")) == QLatin1String("sintetico") ? ModoContas::Sintetico
                                                                            : ModoContas::Analitico;
}

} // namespace balance

namespace {

const ContasLayoutSpec Layout{QStringLiteral("ANEXO 14 - BALANÇO PATRIMONIAL"),
                              QStringLiteral("A T I V O"), QStringLiteral("P A S S I V O"), true};

} // namespace

struct TFrmBalancoPatrimonialBal::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : contas(dm, run, interaction, Layout, ContasFields{true, false})
    {}

    ContasRelatorio contas;
    // Analytic until FormCreate reads the run option.
    ModoContas modo = ModoContas::Analitico;
    // The total hooks hold a pointer to these vectors, not a copy, so they read the vectors as
    // they stand at print time and rely on Private outliving the report's printing.
    std::vector<Money> acumuladoAtivo;
    std::vector<Money> acumuladoPassivo;
};

TFrmBalancoPatrimonialBal::TFrmBalancoPatrimonialBal(Tdm &dm, const RunContext &run,
                                                     Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmBalancoPatrimonialBal::~TFrmBalancoPatrimonialBal() = default;

void TFrmBalancoPatrimonialBal::FormCreate()
{
    ContasRelatorio &c = d->contas;
    // 1. Signature regions, DtFinal and PPTIPO (set with the report); the title.
    c.setTitulo(tituloDoRelatorio(c.form.dm, c.form.run,
                                  QStringLiteral("ANEXO 14 - BALANÇO PATRIMONIAL"),
                                  QStringLiteral("BALANCETE PATRIMONIAL")));
    // 2. The mode chooses the command texts of both sides.
    d->modo = modoDe(c.form.run);
    c.abrir(patrimonialAtivoSql(d->modo), patrimonialPassivoSql(d->modo));
    // Computed after abrir, since the sums come from the filled datasets.
    d->acumuladoAtivo = somasAcumuladas(c.CDSATIVO);
    d->acumuladoPassivo = somasAcumuladas(c.CDSPASSIVO);

    // 3. What is decided while printing, per side.
    for (const bool ativo : {true, false}) {
        const QString lado = ativo ? QStringLiteral("Ativo") : QStringLiteral("Passivo");
        const std::vector<Money> &acumulado = ativo ? d->acumuladoAtivo : d->acumuladoPassivo;
        // A detail line's visibility depends only on its TITCO and NOME4, by the same rule on both
        // sides.
        c.form.report.setHook(detalheBand(lado), [](report::PrintingItem &line) {
            line.visible = linhaImpressa(line.value(QStringLiteral("TITCO")).toText(),
                                         line.value(QStringLiteral("NOME4")).toText());
        });
        // The underline rule differs by side, so the lambda captures ativo by value.
        c.form.report.setHook(sublinhadoN4(lado), [ativo](report::PrintingItem &rule) {
            rule.visible = sublinhadoImpresso(ativo, rule.value(QStringLiteral("TITCO")).toText(),
                                              rule.value(QStringLiteral("NOME4")).toText());
        });
        // GRUPO is read as text and converted with toInt; a non-numeric GRUPO becomes 0.
        c.form.report.setHook(legendaSecao(lado), [ativo](report::PrintingItem &caption) {
            caption.text
                = legendaDaSecao(ativo, caption.value(QStringLiteral("GRUPO")).toText().toInt());
        });
        // Indexed by the printed row; a row outside the vector leaves the text as the report set
        // it. With three running sums, row 2 prints the third sum, and row 3 prints unchanged.
        c.form.report.setHook(totalSecao(lado), [somas = &acumulado](report::PrintingItem &total) {
            if (total.row >= 0 && std::size_t(total.row) < somas->size())
                total.text
                    = formatFloat(frame::FormatoValorParenteses, (*somas)[std::size_t(total.row)]);
        });
    }
}

report::Report &TFrmBalancoPatrimonialBal::report()
{
    return d->contas.form.report;
}

QList<StatementQuery> TFrmBalancoPatrimonialBal::queries() const
{
    return d->contas.queries;
}

const DataSet &TFrmBalancoPatrimonialBal::CDSATIVO() const
{
    return d->contas.CDSATIVO;
}

const DataSet &TFrmBalancoPatrimonialBal::CDSPASSIVO() const
{
    return d->contas.CDSPASSIVO;
}

ModoContas TFrmBalancoPatrimonialBal::modo() const
{
    return d->modo;
}

QString TFrmBalancoPatrimonialBal::Tit2() const
{
    return d->contas.titulo();
}

} // namespace tessela

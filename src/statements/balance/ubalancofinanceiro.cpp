// SPDX-License-Identifier: GPL-3.0-or-later

#include "ubalancofinanceiro.h"

#include "balancofinanceiroqueries.h"
#include "contasrelatorio.h"
#include "titulorelatorio.h"

namespace tessela {

using namespace balance;

namespace {

// Builds the financial balance statement on a shared ContasRelatorio, which receives this
// statement's layout (the annex heading and the revenue and expenditure captions) and its field
// settings. The constructor runs FormCreate at once: it sets the title and then opens both sides
// with the revenue and expenditure command texts. After that, every accessor only reads what
// ContasRelatorio holds (its report, the queries it ran, the two datasets and the title), and
// nothing is recomputed.
const ContasLayoutSpec Layout{QStringLiteral("ANEXO 13 - BALANÇO FINANCEIRO"),
                              QStringLiteral("R E C E I T A"), QStringLiteral("D E S P E S A")};

} // namespace

struct TFrmBalancoFinanceiro::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : contas(dm, run, interaction, Layout, ContasFields{false, true, 50, 50})
    {}

    ContasRelatorio contas;
};

TFrmBalancoFinanceiro::TFrmBalancoFinanceiro(Tdm &dm, const RunContext &run,
                                             Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmBalancoFinanceiro::~TFrmBalancoFinanceiro() = default;

void TFrmBalancoFinanceiro::FormCreate()
{
    // tituloDoRelatorio here is the shared function from titulorelatorio. It gets the run context
    // that ContasRelatorio's form carries, plus the annex heading and the trial-balance heading to
    // choose between.
    ContasRelatorio &c = d->contas;
    // 1. Signature regions, DtFinal and PPTIPO (set with the report); 2. the title.
    c.setTitulo(tituloDoRelatorio(c.form.dm, c.form.run,
                                  QStringLiteral("ANEXO 13 - BALANÇO FINANCEIRO"),
                                  QStringLiteral("BALANCETE FINANCEIRO")));
    // 3. Both sides, as the queries list them.
    c.abrir(financeiroReceitaSql(), financeiroDespesaSql());
}

report::Report &TFrmBalancoFinanceiro::report()
{
    return d->contas.form.report;
}

QList<StatementQuery> TFrmBalancoFinanceiro::queries() const
{
    // Returns by value the queries ContasRelatorio recorded when abrir ran in FormCreate.
    return d->contas.queries;
}

const DataSet &TFrmBalancoFinanceiro::CDSATIVO() const
{
    return d->contas.CDSATIVO;
}

const DataSet &TFrmBalancoFinanceiro::CDSPASSIVO() const
{
    return d->contas.CDSPASSIVO;
}

QString TFrmBalancoFinanceiro::Tit2() const
{
    // Reads back whatever setTitulo stored during FormCreate.
    return d->contas.titulo();
}

} // namespace tessela

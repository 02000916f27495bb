// SPDX-License-Identifier: GPL-3.0-or-later

#include "ubalancovariacao.h"

#include "balancovariacaoqueries.h"
#include "contasrelatorio.h"
#include "titulorelatorio.h"

namespace tessela {

using namespace balance;

namespace {

// Builds the patrimonial variations statement on a shared ContasRelatorio, with Layout supplying
// the annex heading and the active and passive side captions. The constructor's FormCreate sets
// the title through tituloDoRelatorio, choosing between the annex heading and the trial-balance
// heading. It then opens both sides with the active and passive command texts. From then on the
// accessors only read what ContasRelatorio holds, so the datasets, queries and title stay fixed
// after construction.
const ContasLayoutSpec Layout{QStringLiteral("ANEXO 15 - DEMONSTRATIVO DA VARIAÇÃO PATRIMONIAL"),
                              QStringLiteral("V A R I A Ç Õ E S    A T I V A S"),
                              QStringLiteral("V A R I A Ç Õ E S    P A S S I V A S")};

} // namespace

struct TFrmBalancoVariacao::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : contas(dm, run, interaction, Layout, ContasFields{false, true, 80, 65})
    {}

    ContasRelatorio contas;
};

TFrmBalancoVariacao::TFrmBalancoVariacao(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmBalancoVariacao::~TFrmBalancoVariacao() = default;

void TFrmBalancoVariacao::FormCreate()
{
    // The title is set first; then abrir runs both command texts and fills CDSATIVO and
    // CDSPASSIVO.
    ContasRelatorio &c = d->contas;
    // 1. Signature regions, DtFinal and PPTIPO (set with the report); 2. the title.
    c.setTitulo(tituloDoRelatorio(
        c.form.dm, c.form.run, QStringLiteral("ANEXO 15 - DEMONSTRATIVO DA VARIAÇÃO PATRIMONIAL"),
        QStringLiteral("BALANCETE DAS VARIAÇÕES PATRIMONIAIS")));
    // 3. Both sides, as the queries list them.
    c.abrir(variacaoAtivaSql(), variacaoPassivaSql());
}

report::Report &TFrmBalancoVariacao::report()
{
    return d->contas.form.report;
}

QList<StatementQuery> TFrmBalancoVariacao::queries() const
{
    // Returns by value the queries recorded when abrir ran.
    return d->contas.queries;
}

const DataSet &TFrmBalancoVariacao::CDSATIVO() const
{
    return d->contas.CDSATIVO;
}

const DataSet &TFrmBalancoVariacao::CDSPASSIVO() const
{
    return d->contas.CDSPASSIVO;
}

QString TFrmBalancoVariacao::Tit2() const
{
    return d->contas.titulo();
}

} // namespace tessela

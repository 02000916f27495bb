// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo13.h"

#include "balancofinanceiroqueries.h"
#include "niveisrelatorio.h"

namespace tessela {

using namespace balance;

namespace {

// The report name, the annex heading and the subtitle that relatorioNiveis puts on the page.
const NiveisLayoutSpec Layout{QStringLiteral("relatorio13"), QStringLiteral("A N E X O   13"),
                              QStringLiteral("BALANÇO FINANCEIRO")};
// The receita side prints the spaced total caption and a nome 55 wide; the despesa side below
// prints the plain caption and a nome 60 wide.
const NiveisRelatorio::Lado Ativo{QStringLiteral("R E C E I T A"), QStringLiteral("T O T A L"), 55};
const NiveisRelatorio::Lado Passivo{QStringLiteral("D E S P E S A"), QStringLiteral("TOTAL"), 60};

} // namespace

struct TFrmAnexo13::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : niveis(dm, run, interaction, Layout, Ativo, Passivo)
    {}

    // Owns the two lists, the sections and the report; this form only chooses their texts and
    // queries.
    NiveisRelatorio niveis;
};

TFrmAnexo13::TFrmAnexo13(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo13::~TFrmAnexo13() = default;

// abrir is called without the group 311 exception, so every sub-group leader follows only the
// line's amounts.
void TFrmAnexo13::FormCreate()
{
    // The signature regions, DtFinal and the caption in PPTIP1 (set with the report); the lists.
    d->niveis.abrir(anexo13ReceitaSql(), anexo13DespesaSql());
}

report::Report &TFrmAnexo13::report()
{
    return d->niveis.form.report;
}

QList<StatementQuery> TFrmAnexo13::queries() const
{
    // Returns the two queries abrir kept, receita first and then despesa.
    return d->niveis.queries;
}

const DataSet &TFrmAnexo13::QueryAnexo13REC() const
{
    // The shared member names stand for the receita list here and for the despesa list in the next
    // method.
    return d->niveis.QueryAnexo13REC;
}

const DataSet &TFrmAnexo13::QueryAnexo13DES() const
{
    return d->niveis.QueryAnexo13DES;
}
} // namespace tessela

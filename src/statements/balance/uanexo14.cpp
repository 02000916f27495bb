// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo14.h"

#include "balancopatrimonialqueries.h"
#include "niveisrelatorio.h"
#include "ubalancopatrimonialbal.h"

namespace tessela {

using namespace balance;

namespace {

const NiveisLayoutSpec Layout{QStringLiteral("relatorio14"), QStringLiteral("A N E X O   14"),
                              QStringLiteral("BALANÇO PATRIMONIAL")};
// Both sides use a nome 55 wide; only their headings and total captions differ.
const NiveisRelatorio::Lado Ativo{QStringLiteral("A T I V O"), QStringLiteral("T O T A L"), 55};
const NiveisRelatorio::Lado Passivo{QStringLiteral("P A S S I V O"), QStringLiteral("TOTAL"), 55};

} // namespace

struct TFrmAnexo14::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : niveis(dm, run, interaction, Layout, Ativo, Passivo)
    {}

    NiveisRelatorio niveis;
    // Stays Analitico until FormCreate reads the mode from the run.
    ModoContas modo = ModoContas::Analitico;
};

TFrmAnexo14::TFrmAnexo14(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo14::~TFrmAnexo14() = default;

void TFrmAnexo14::FormCreate()
{
    // The signature regions, DtFinal and the caption in PPTIP1 (set with the report).
    // The mode chooses the command texts of both lists.
    d->modo = modoDe(d->niveis.form.run);
    // The mode must be known before abrir because it chooses both command texts; the synthetic
    // mode also drops the sub-group leader on the Ativo's group 311.
    d->niveis.abrir(anexo14AtivoSql(d->modo), anexo14PassivoSql(d->modo),
                    d->modo == ModoContas::Sintetico);
}

report::Report &TFrmAnexo14::report()
{
    return d->niveis.form.report;
}

QList<StatementQuery> TFrmAnexo14::queries() const
{
    return d->niveis.queries;
}

// The names are shared with Anexo 13; here they return the Ativo list and, in the next method, the
// Passivo list.
const DataSet &TFrmAnexo14::QueryAnexo13REC() const
{
    return d->niveis.QueryAnexo13REC;
}

const DataSet &TFrmAnexo14::QueryAnexo13DES() const
{
    return d->niveis.QueryAnexo13DES;
}
// Returns the mode chosen at creation, the one that chose the queries that ran.
balance::ModoContas TFrmAnexo14::modo() const
{
    return d->modo;
}

} // namespace tessela

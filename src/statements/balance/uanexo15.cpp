// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo15.h"

#include "balancovariacaoqueries.h"
#include "niveisrelatorio.h"

namespace tessela {

using namespace balance;

namespace {

// The report name, the annex heading and the subtitle that relatorioNiveis puts on the page.
const NiveisLayoutSpec Layout{QStringLiteral("relatorio15"), QStringLiteral("A N E X O   15"),
                              QStringLiteral("DEMONSTRATIVO DAS VARIACOES PATRIMONIAIS")};
// The active variations print first with the spaced total caption; both sides use a nome 55 wide.
const NiveisRelatorio::Lado Ativo{QStringLiteral("VARIACOES ATIVAS"), QStringLiteral("T O T A L"),
                                  55};
const NiveisRelatorio::Lado Passivo{QStringLiteral("VARIACOES PASSIVAS"), QStringLiteral("TOTAL"),
                                    55};

} // namespace

// The NiveisRelatorio owns the lists, the sections and the report, and the methods below read them
// from it.
struct TFrmAnexo15::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : niveis(dm, run, interaction, Layout, Ativo, Passivo)
    {}

    NiveisRelatorio niveis;
};

TFrmAnexo15::TFrmAnexo15(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo15::~TFrmAnexo15() = default;

// abrir is called without the group 311 exception, so every leader follows only the line's
// amounts.
void TFrmAnexo15::FormCreate()
{
    // The signature regions, DtFinal and the captions (set with the report); the lists.
    d->niveis.abrir(anexo15AtivaSql(), anexo15PassivaSql());
}

report::Report &TFrmAnexo15::report()
{
    return d->niveis.form.report;
}

QList<StatementQuery> TFrmAnexo15::queries() const
{
    // Returns the queries abrir kept, active variations first.
    return d->niveis.queries;
}

const DataSet &TFrmAnexo15::QueryAnexo13REC() const
{
    // The Anexo 13 names hold the active variations in QueryAnexo13REC and the passive ones in
    // QueryAnexo13DES.
    return d->niveis.QueryAnexo13REC;
}

const DataSet &TFrmAnexo15::QueryAnexo13DES() const
{
    return d->niveis.QueryAnexo13DES;
}
} // namespace tessela

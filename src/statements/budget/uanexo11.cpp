// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanexo11.h"

#include "anexo11layout.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dataset.h"
#include "formparts.h"
#include "interaction.h"
#include "preparedstatement.h"
#include "report.h"
#include "transaction.h"

#include <stdexcept>

namespace tessela {

using namespace budget;

struct TFrmAnexo11::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnexo11())
    {}

    Anexo11Lookups lookups;
    DataSet query{QStringLiteral("QueryAnexo11")};
    FormParts form; // its report `relatorio11` reads QueryAnexo11
    Anexo11Filtros filtros;
    AgrupamentoOrgao agrupamento = AgrupamentoOrgao::Padrao;
    Anexo11Totals totals;
    QList<StatementQuery> queries;
};

namespace {

// The first row of an example query, its columns joined as the question shows them: every column
// but the last run together, then "-" and the last (the name). Empty columns when there is none.
QString exemplo(sql::Connection &connection, const StatementQuery &query)
{
    sql::Transaction tx(connection, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = connection.prepare(tx, query.text).open(tx, query.params);
    QString codigo;
    QString nome;
    if (rs.next()) {
        for (int i = 0; i + 1 < rs.columnCount(); ++i)
            codigo += rs.value(i).toString().trimmed();
        nome = rs.value(rs.columnCount() - 1).toString().trimmed();
    }
    rs.close();
    tx.commit();
    return codigo + QLatin1Char('-') + nome;
}

} // namespace

TFrmAnexo11::TFrmAnexo11(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmAnexo11::~TFrmAnexo11() = default;

QString TFrmAnexo11::perguntaAgrupamento(Tdm &dm)
{
    return perguntaAgrupamento(exemplo(dm.Conexao(), queryExemploPoder()),
                               exemplo(dm.Conexao(), queryExemploOrgao()));
}

QString TFrmAnexo11::perguntaAgrupamento(const QString &exemploPoder, const QString &exemploOrgao)
{
    return QStringLiteral(
               "Qual das opções abaixo melhor representa os ORGÃOS de sua Entidade "
               "Contábil ?\nOPÇÃO 1 -> Agrupar pelos 2 primeiros digitos da unidade Ex: ")
           + exemploPoder
           + QStringLiteral("\nOPÇÃO 2 ->Agrupar pelos 4 primeiros digitos da unidade  Ex: ")
           + exemploOrgao;
}

void TFrmAnexo11::FormCreate()
{
    // 1. Signature regions and DtFinal; the logo only when MOSTRA is "S".
    d->form.attach(PipelineAnexo11, d->query);
    d->form.sources.prepare(d->form.report, true);
    // 2. The filters, and the caption of the scope they were built for.
    montaFiltros();
    // 3. How the órgãos are grouped: as the run answered the grouping option.
    d->agrupamento = agrupamentoDe(d->form.run);
    // 4. The names, the budget changes, the commitments and the lines.
    d->queries << anexo11Queries(d->agrupamento, d->filtros);
    fillAnexo11(d->form.dm.Conexao(), d->agrupamento, d->filtros, d->lookups, d->query);
    d->totals = sumAnexo11(d->query);
}

void TFrmAnexo11::montaFiltros()
{
    ConsolidationScope *scope = d->form.run.scope;
    if (!scope)
        throw std::logic_error("o Anexo 11 monta os seus filtros com o escopo da execução");
    const QString DESPES = QStringLiteral("DESPES");
    const QString DESDIS = QStringLiteral("DESDIS");
    const QString AND = QStringLiteral("AND");
    Anexo11Filtros &f = d->filtros;
    f.VarFILTROD = scope->MontaFiltro(DESPES, DESPES, DESDIS, QString(), AND);
    f.VarFILTROF = scope->MontaFiltro(DESDIS, DESDIS, DESDIS, QString(), AND);
    f.VarFILTROR = scope->MontaFiltro(DESDIS, DESDIS, DESDIS, QStringLiteral("DESALD.DTLAN"), AND);
    QString empenhos = scope->MontaFiltro(DESPES, DESPES, DESDIS, QStringLiteral("DESPES.DATAE"),
                                          QStringLiteral("WHERE"));
    // A scope without conditions and without a closing date gives no WHERE: the reserve clause
    // that follows begins with AND.
    if (empenhos.isEmpty())
        empenhos = QStringLiteral(" WHERE 1 = 1");
    f.filtroEmpenhos = empenhos + d->form.dm.RD(DESPES);
    d->form.run.VarFILTROD = f.VarFILTROD;
    d->form.run.VarFILTROF = f.VarFILTROF;
    d->form.run.VarFILTROR = f.VarFILTROR;
    // The caption follows the scope the filters were built for, not the one of an earlier run.
    d->form.setCaption(QStringLiteral("PPTIP1"), scope->Tipo());
}

AgrupamentoOrgao TFrmAnexo11::agrupamentoDe(const RunContext &run)
{
    const QString answer = run.option(QStringLiteral("orgaos"), QStringLiteral("1"));
    return answer == QLatin1String("2") ? AgrupamentoOrgao::PoderOrgao : AgrupamentoOrgao::Poder;
}

report::Report &TFrmAnexo11::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnexo11::queries() const
{
    return d->queries;
}

const DataSet &TFrmAnexo11::QueryAnexo11() const
{
    return d->query;
}

AgrupamentoOrgao TFrmAnexo11::agrupamento() const
{
    return d->agrupamento;
}

const Anexo11Filtros &TFrmAnexo11::filtros() const
{
    return d->filtros;
}

const Anexo11Totals &TFrmAnexo11::totals() const
{
    return d->totals;
}

} // namespace tessela

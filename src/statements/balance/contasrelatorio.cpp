// SPDX-License-Identifier: GPL-3.0-or-later

#include "contasrelatorio.h"

#include "datamodule.h"
#include "transaction.h"

namespace tessela::balance {

// The pipelines are declared before `form`, so they exist when it is built. They are registered
// under the names the layout's sub-reports use, and the sources are prepared only after both are
// bound.
ContasRelatorio::ContasRelatorio(Tdm &dm, const RunContext &run, Interaction &interaction,
                                 const ContasLayoutSpec &layout, const ContasFields &fields)
    : form(dm, run, interaction, relatorioContas(layout))
{
    defineContasFields(CDSATIVO, fields);
    defineContasFields(CDSPASSIVO, fields);
    form.report.setPipeline(PipelineContasAtivo, &DBPIPATIVO);
    form.report.setPipeline(PipelineContasPassivo, &DBPIPPASSIVO);
    form.sources.prepare(form.report, false);
}

void ContasRelatorio::abrir(const StatementQuery &ativo, const StatementQuery &passivo)
{
    sql::Connection &conexao = form.dm.Conexao();
    // Both sides are filled in one read-only transaction. queries is assigned only after the
    // commit, so a fill that throws leaves the previous queries in place.
    sql::Transaction tx(conexao, sql::Transaction::Access::ReadOnly);
    fillContas(conexao, tx, CDSATIVO, ativo);
    fillContas(conexao, tx, CDSPASSIVO, passivo);
    tx.commit();
    queries = {ativo, passivo};
}

void ContasRelatorio::setTitulo(const QString &title)
{
    // "Tit2" is the name addPageHeader gives the title item.
    form.setCaption(QStringLiteral("Tit2"), title);
}

QString ContasRelatorio::titulo() const
{
    return form.caption(QStringLiteral("Tit2"));
}

} // namespace tessela::balance

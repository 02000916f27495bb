#include "contasrelatorio.h"

#include "datamodule.h"
#include "transaction.h"

namespace tessela::balance {

ContasRelatorio::ContasRelatorio(Tdm &dm, const RunContext &run, const ContasLayoutSpec &layout,
                                 const ContasFields &fields)
    : dm(dm)
    , sources(dm, run)
    , relatorio(relatorioContas(layout))
{
    defineContasFields(CDSATIVO, fields);
    defineContasFields(CDSPASSIVO, fields);
    relatorio.setPipeline(PipelineContasAtivo, &DBPIPATIVO);
    relatorio.setPipeline(PipelineContasPassivo, &DBPIPPASSIVO);
    sources.prepare(relatorio, false);
}

void ContasRelatorio::abrir(const StatementQuery &ativo, const StatementQuery &passivo)
{
    sql::Connection &conexao = dm.Conexao();
    sql::Transaction tx(conexao, sql::Transaction::Access::ReadOnly);
    fillContas(conexao, tx, CDSATIVO, ativo);
    fillContas(conexao, tx, CDSPASSIVO, passivo);
    tx.commit();
    queries = {ativo, passivo};
}

void ContasRelatorio::setTitulo(const QString &title)
{
    if (report::ReportItem *item = relatorio.layout().findItem(QStringLiteral("Tit2")))
        item->text = title;
}

QString ContasRelatorio::titulo() const
{
    const report::ReportItem *item = relatorio.layout().findItem(QStringLiteral("Tit2"));
    return item ? item->text : QString();
}

} // namespace tessela::balance

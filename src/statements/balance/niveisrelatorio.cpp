// SPDX-License-Identifier: GPL-3.0-or-later

#include "niveisrelatorio.h"

#include "datamodule.h"
#include "niveisdata.h"
#include "transaction.h"

namespace tessela::balance {

// Builds the sections table with the four columns the layout reads (SECAO, LADO, LEGENDA, TOTAL)
// and the form around the layout that relatorioNiveis builds from the spec; the sides' headings
// and captions are kept for abrir.
NiveisRelatorio::NiveisRelatorio(Tdm &dm, const RunContext &run, Interaction &interaction,
                                 const NiveisLayoutSpec &layout, const Lado &ativo,
                                 const Lado &passivo)
    : secoes({QStringLiteral("SECAO"), QStringLiteral("LADO"), QStringLiteral("LEGENDA"),
              QStringLiteral("TOTAL")})
    , form(dm, run, interaction, relatorioNiveis(layout))
    , m_ativo(ativo)
    , m_passivo(passivo)
{
    // Each list gets its calculated nome at the width of its own side, so the two sides can differ
    // (Anexo 13 uses 55 for receita and 60 for despesa).
    defineNiveisFields(QueryAnexo13REC, ativo.nomeSize);
    defineNiveisFields(QueryAnexo13DES, passivo.nomeSize);
    // The report keeps the addresses of these member pipelines, so this object must stay alive for
    // as long as its report prints.
    form.report.setPipeline(PipelineSecoes, &secoes);
    form.report.setPipeline(PipelineNiveisAtivo, &ativoPipeline);
    form.report.setPipeline(PipelineNiveisPassivo, &passivoPipeline);
    form.sources.prepare(form.report, true);
}

void NiveisRelatorio::abrir(const StatementQuery &ativo, const StatementQuery &passivo,
                            bool excetoGrupo311)
{
    sql::Connection &conexao = form.dm.Conexao();
    // Both lists are read inside the same read-only transaction, so they see the same state of the
    // database; it is committed only after both fills.
    sql::Transaction tx(conexao, sql::Transaction::Access::ReadOnly);
    fillNiveis(conexao, tx, QueryAnexo13REC, ativo);
    fillNiveis(conexao, tx, QueryAnexo13DES, passivo);
    tx.commit();
    // The queries are kept only after both fills, so queries() returns what actually ran.
    queries = {ativo, passivo};

    // Clearing first keeps a second call from adding a second pair of section rows.
    secoes.clear();
    secoes.setDisplayFormat(QStringLiteral("TOTAL"), frame::FormatoValor);
    // The totals come from the lists just filled, so these rows must follow the fills.
    secoes.addRow({1, m_ativo.cabecalho, m_ativo.legenda, totalAtivo()});
    secoes.addRow({2, m_passivo.cabecalho, m_passivo.legenda, totalPassivo()});

    // Each side's three hooks are set under that side's names; the list hook shows its rows only
    // in the section whose SECAO matches, reading SECAO as text and converting it to an int.
    for (const int secao : {1, 2}) {
        const QString lado = secao == 1 ? QStringLiteral("Ativo") : QStringLiteral("Passivo");
        form.report.setHook(listaDoLado(lado), [secao](report::PrintingItem &list) {
            list.visible = list.value(QStringLiteral("SECAO")).toText().toInt() == secao;
        });
        // The group 311 exception applies only to the Ativo (section 1), even when the caller asks
        // for it.
        const bool exceto = excetoGrupo311 && secao == 1;
        // The sub-group leader's visibility is decided from the line's balco and its valor2
        // amount.
        form.report.setHook(pontilhadoSubgrupoItem(lado), [exceto](report::PrintingItem &rule) {
            rule.visible
                = pontilhadoSubgrupo(rule.value(QStringLiteral("balco")).toText(),
                                     rule.value(QStringLiteral("valor2")).toMoney(), exceto);
        });
        // The class leader depends only on the line's valor4 amount.
        form.report.setHook(pontilhadoClasseItem(lado), [](report::PrintingItem &rule) {
            rule.visible = pontilhadoClasse(rule.value(QStringLiteral("valor4")).toMoney());
        });
    }
}

// The total is the sum over the classes of the receita list, the one printed in section 1.
Money NiveisRelatorio::totalAtivo() const
{
    return totalDasClasses(QueryAnexo13REC);
}

Money NiveisRelatorio::totalPassivo() const
{
    return totalDasClasses(QueryAnexo13DES);
}

} // namespace tessela::balance

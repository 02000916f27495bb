// SPDX-License-Identifier: GPL-3.0-or-later

#include "situacaofontes.h"

#include "analisedata.h"
#include "analisequeries.h"
#include "anexo01data.h"
#include "anexo01queries.h"
#include "anexo09data.h"
#include "anexo10data.h"
#include "anexo11data.h"
#include "connection.h"
#include "dataset.h"
#include "provider.h"
#include "restossummary.h"
#include "situacaoqueries.h"

#include <QHash>
#include <QSet>

#include <map>

namespace tessela::situacao {

namespace {

QString texto(const Record &r, const char *field)
{
    return r.value(QLatin1String(field)).toString().trimmed();
}

Money valorDe(const Record &r, const char *field)
{
    return r.value(QLatin1String(field)).toMoney();
}

QString chave(const QString &empresa, const QString &grupo, const QString &codigo)
{
    return empresa + QLatin1Char('|') + grupo + QLatin1Char('|') + codigo;
}

// Anexo 01's totals, and its expenditure rows by category and group with their names.
budget::Anexo01Totals readAnexo01(sql::Connection &conexao, int exercicio, QDate fim,
                                  const QString &VarFILTROR, const QString &VarFILTROD,
                                  DataSet &passivo, QList<StatementQuery> *ran)
{
    // Both Anexo 01 datasets are filled, but only the totals and the expenditure rows in passivo
    // are kept, so the revenue rows in ativo are dropped when this function returns.
    DataSet ativo;
    const QList<StatementQuery> queries
        = budget::anexo01Queries(exercicio, fim, VarFILTROR, VarFILTROD);
    // The Anexo 01 queries are recorded before they run. The code takes queries[0] and queries[1],
    // so anexo01Queries must return at least two.
    if (ran)
        *ran << queries;
    return budget::fillAnexo01(conexao, queries[0], queries[1], ativo, passivo);
}

// The restos summary over the scope's keys: every row of an entity and link the scope holds.
struct ResumoDoEscopo
{
    // Keyed by (group, code) without the entity, so the rows of one link from several entities add
    // into one line. std::map hands the lines out in group-then-code order.
    std::map<std::pair<QString, QString>, VinculoLinha> vinculos;
    Money inscritosProcessados, inscritosNaoProcessados;
    Money anterioresProcessados, anterioresNaoProcessados;
    bool apurados = false;
};

ResumoDoEscopo readResumo(sql::Connection &conexao, sql::Connection &conexaoAnt,
                          const QString &filtroChaves, QList<StatementQuery> *ran)
{
    restos::RestosSummary summary(conexao, conexaoAnt);
    // The summary is recomputed on both connections before its CDSVINCULOS rows are read further
    // down.
    summary.recompute();
    ResumoDoEscopo out;
    Provider provider(conexao);
    const StatementQuery chaves = chavesDoEscopoQuery(filtroChaves);
    const StatementQuery frespa = frespaQuery();
    if (ran)
        *ran << chaves << frespa;
    DataSet escopo;
    provider.fill(escopo, chaves.text, chaves.params);
    // Holds the keys that chave builds from the scope query's rows. A summary row counts only if
    // its entity|group|code key is in this set.
    QSet<QString> doEscopo;
    for (int i = 0; i < escopo.recordCount(); ++i) {
        const Record r = escopo.recordAt(i);
        doEscopo.insert(chave(texto(r, "EMPRESA"), texto(r, "VINGRUPO"), texto(r, "VINCODIGO")));
    }
    // Set only when the FRESPA query returns a positive count. Zero leaves the inscription marked
    // as not computed.
    out.apurados = conexao.scalar(frespa.text).toInt() > 0;
    const DataSet &rows = summary.CDSVINCULOS();
    for (int i = 0; i < rows.recordCount(); ++i) {
        const Record r = rows.recordAt(i);
        const QString grupo = texto(r, "VINGRUPO");
        const QString codigo = texto(r, "VINCODIGO");
        QString empresa = texto(r, "EMPRESA");
        // A summary row with no entity is matched as entity "0". For example, a link with group 1
        // and code 500 is then looked up as "0|1|500".
        if (empresa.isEmpty())
            empresa = QStringLiteral("0");
        if (!doEscopo.contains(chave(empresa, grupo, codigo)))
            continue;
        // operator[] creates the line at the link's first row in scope. Rows for the same link
        // from other entities then add into it.
        VinculoLinha &v = out.vinculos[{grupo, codigo}];
        v.grupo = grupo;
        v.codigo = codigo;
        if (v.nome.isEmpty())
            v.nome = texto(r, "CA");
        v.disponivel += valorDe(r, "DISPONIVEL");
        // The restos to pay are the rows section 6 reads: inscribed of the exercise and of
        // earlier exercises (a commitment withdrawn from the inscription by hand is not one).
        const Money inscProc = valorDe(r, "RP_INSC_PROC");
        const Money inscNProc = valorDe(r, "RP_INSC_NPROC");
        const Money antProc = valorDe(r, "RP_ANT_PROC");
        const Money antNProc = valorDe(r, "RP_ANT_NPROC");
        // For example, inscProc 100, inscNProc 50, antProc 20 and antNProc 0 add 170 to the link.
        // The four parts are also summed separately across all links for the restos figures.
        v.restosAPagar += inscProc + inscNProc + antProc + antNProc;
        out.inscritosProcessados += inscProc;
        out.inscritosNaoProcessados += inscNProc;
        out.anterioresProcessados += antProc;
        out.anterioresNaoProcessados += antNProc;
    }
    return out;
}

void readReceitas(sql::Connection &conexao, const FontesRun &run, SituacaoFontes &f,
                  QList<StatementQuery> *ran)
{
    Provider provider(conexao);
    const StatementQuery niveis = niveisReceitaQuery();
    DataSet rectab;
    // The level of each revenue code is read by position: CODRE is the code and column 1 is the
    // level.
    provider.fill(rectab, niveis.text, niveis.params);
    QHash<QString, int> nivelDe;
    for (int i = 0; i < rectab.recordCount(); ++i)
        nivelDe.insert(texto(rectab.recordAt(i), "CODRE"), rectab.recordAt(i).value(1).toInt());
    // Both Anexo 10 runs cover 1 January of the exercise up to run.fim.
    const QDate inicio(run.exercicio, 1, 1);
    DataSet inicial, atualizada;
    budget::fillAnexo10(conexao, budget::Previsao::Inicial, inicio, run.fim, run.VarFILTROR,
                        inicial);
    budget::fillAnexo10(conexao, budget::Previsao::Atualizada, inicio, run.fim, run.VarFILTROR,
                        atualizada);
    if (ran)
        *ran << niveis
             << budget::queryAnexo10(budget::Previsao::Inicial, inicio, run.fim, run.VarFILTROR)
             << budget::queryAnexo10(budget::Previsao::Atualizada, inicio, run.fim, run.VarFILTROR);
    // The headings of levels 1 and 2, once each, in code order (the dataset's).
    QHash<QString, Money> previsaoInicial;
    for (int i = 0; i < inicial.recordCount(); ++i) {
        const Record r = inicial.recordAt(i);
        // The initial forecast is taken from the Inicial run's ORCADA_ATUAL, keyed by code. If a
        // code repeats, its last row wins.
        previsaoInicial.insert(texto(r, "N1"), valorDe(r, "ORCADA_ATUAL"));
    }
    QSet<QString> vistos;
    for (int i = 0; i < atualizada.recordCount(); ++i) {
        const Record r = atualizada.recordAt(i);
        const QString codigo = texto(r, "N1");
        // A code missing from the level table gets level 0 and is skipped.
        const int nivel = nivelDe.value(codigo);
        if ((nivel != 1 && nivel != 2) || vistos.contains(codigo))
            continue;
        vistos.insert(codigo);
        // If a heading has no row in the Inicial run, previsaoInicial.value returns a default
        // Money for it.
        f.receitas.push_back({codigo, texto(r, "NOME1"), nivel, previsaoInicial.value(codigo),
                              valorDe(r, "ORCADA_ATUAL"), valorDe(r, "ATUAL")});
    }
    // These totals are taken over every row of each dataset, not only levels 1 and 2. They
    // therefore need not equal the sum of the listed headings.
    const budget::Anexo10Totals totalInicial = budget::sumAnexo10(inicial);
    const budget::Anexo10Totals totalAtualizada = budget::sumAnexo10(atualizada);
    f.previsaoInicial = totalInicial.orcada;
    f.previsaoAtualizada = totalAtualizada.orcada;
    f.arrecadadaAnexo10 = totalAtualizada.arrecadada;
}

// Authorised (Anexo 11), committed (Anexo 01 and Anexo 09) and paid expenditure by category and
// group and by function.
void readDespesas(sql::Connection &conexao, const FontesRun &run, const DataSet &passivo,
                  SituacaoFontes &f, QList<StatementQuery> *ran)
{
    // Each map's key is the line's code, so the lines come out in code order. A line is created by
    // whichever source mentions its code first.
    std::map<std::pair<QString, QString>, DespesaLinha> grupos;
    std::map<QString, DespesaLinha> funcoes;
    for (int i = 0; i < passivo.recordCount(); ++i) {
        const Record r = passivo.recordAt(i);
        DespesaLinha &g = grupos[{texto(r, "CATEGORIA"), texto(r, "GRUPO")}];
        // Anexo 01 gives the committed amount by category and group. Each row overwrites the name,
        // so the last row's name stays.
        g.nome = texto(r, "NOME2");
        g.empenhada += valorDe(r, "EXECUCAO");
    }

    budget::Anexo11Lookups lookups;
    DataSet linhas;
    budget::fillAnexo11(conexao, budget::AgrupamentoOrgao::Poder, run.filtrosAnexo11, lookups,
                        linhas);
    Provider provider(conexao);
    const StatementQuery funcoesQuery = funcoesDasFichasQuery(run.VarFILTROD);
    DataSet fichas;
    provider.fill(fichas, funcoesQuery.text, funcoesQuery.params);
    QHash<int, QString> funcaoDe;
    for (int i = 0; i < fichas.recordCount(); ++i)
        funcaoDe.insert(fichas.recordAt(i).value(0).toInt(), texto(fichas.recordAt(i), "FUNCAO"));
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const Record r = linhas.recordAt(i);
        const QString catec = texto(r, "catec");
        const Money autorizada = valorDe(r, "total");
        // Every line of Anexo 11 is in a group, so that the total authorised is Anexo 11's: the
        // reserves (category 9, "9.9.99.99") have a line of their own.
        if (catec.size() >= 3)
            grupos[{catec.left(1), catec.mid(2, 1)}].autorizada += autorizada;
        // A ficha not found in funcaoDe falls under the empty function key, which is later printed
        // as "Sem função".
        funcoes[funcaoDe.value(r.value(QStringLiteral("ficha")).toInt())].autorizada += autorizada;
    }

    programme::Anexo09Data anexo09;
    const QList<StatementQuery> ran09
        = programme::fillAnexo09(conexao, run.RD, run.filtroAnexo09, anexo09);
    QHash<QString, QString> nomeFuncao;
    for (int i = 0; i < anexo09.qrFuncao.recordCount(); ++i)
        nomeFuncao.insert(texto(anexo09.qrFuncao.recordAt(i), "COD"),
                          texto(anexo09.qrFuncao.recordAt(i), "NOME"));
    for (int i = 0; i < anexo09.QueryAnexo9.recordCount(); ++i) {
        const Record r = anexo09.QueryAnexo9.recordAt(i);
        // The committed amount by function comes from Anexo 09 and is keyed by the same FUNCAO
        // text as the payments.
        funcoes[texto(r, "FUNCAO")].empenhada += valorDe(r, "TOTAL");
    }

    const StatementQuery pagamentos
        = pagamentosQuery(QDate(run.exercicio, 1, 1), run.fim, run.VarFILTROD);
    DataSet pagos;
    provider.fill(pagos, pagamentos.text, pagamentos.params);
    for (int i = 0; i < pagos.recordCount(); ++i) {
        const Record r = pagos.recordAt(i);
        const Money pago = valorDe(r, "PAGO");
        // Each payment is added once to its group and once to its function, so the paid totals of
        // the two lists match.
        grupos[{texto(r, "CATEGORIA"), texto(r, "GRUPO")}].paga += pago;
        funcoes[texto(r, "FUNCAO")].paga += pago;
    }
    if (ran)
        *ran << budget::anexo11Queries(budget::AgrupamentoOrgao::Poder, run.filtrosAnexo11)
             << funcoesQuery << ran09 << pagamentos;

    // A group authorised but without commitments is named from TABGRUPO.
    const StatementQuery nomes = gruposQuery();
    DataSet tabgrupo;
    provider.fill(tabgrupo, nomes.text, nomes.params);
    if (ran)
        *ran << nomes;
    QHash<QString, QString> nomeGrupo;
    for (int i = 0; i < tabgrupo.recordCount(); ++i)
        nomeGrupo.insert(texto(tabgrupo.recordAt(i), "GRUPO"), texto(tabgrupo.recordAt(i), "NOME"));
    // Iterating the std::map keeps f.grupos in category-then-group order. Category 9 is always
    // named as the reserve, whatever name Anexo 01 gave.
    for (auto &[key, g] : grupos) {
        g.categoria = key.first;
        g.codigo = key.second;
        if (key.first == QLatin1String("9"))
            g.nome = QStringLiteral("Reserva de Contingência");
        else if (g.nome.isEmpty())
            g.nome = nomeGrupo.value(key.second, QStringLiteral("Grupo ") + key.second);
        f.grupos.push_back(g);
    }
    for (auto &[codigo, d] : funcoes) {
        // The empty function key is printed with code "--".
        d.codigo = codigo.isEmpty() ? QStringLiteral("--") : codigo;
        d.nome = codigo.isEmpty() ? QStringLiteral("Sem função")
                                  : nomeFuncao.value(codigo, QStringLiteral("Função ") + codigo);
        f.funcoes.push_back(d);
    }
}

void readRestosAnteriores(sql::Connection &conexao, const FontesRun &run, RestosFiguras &r,
                          QList<StatementQuery> *ran)
{
    const StatementQuery query
        = restosAnterioresQuery(QDate(run.exercicio, 1, 1), run.fim, run.VarFILTROD);
    if (ran)
        *ran << query;
    DataSet rows;
    Provider(conexao).fill(rows, query.text, query.params);
    for (int i = 0; i < rows.recordCount(); ++i) {
        const Record row = rows.recordAt(i);
        // Only RPROC "S" counts as processados. Any other value, blank included, goes to não
        // processados.
        const bool processados = texto(row, "RPROC") == QLatin1String("S");
        (processados ? r.pagosProcessados : r.pagosNaoProcessados) += valorDe(row, "PAGO");
        (processados ? r.canceladosProcessados : r.canceladosNaoProcessados)
            += valorDe(row, "CANCELADO");
    }
}

void readBalanco(sql::Connection &conexao, const FontesRun &run, BalancoFiguras &b,
                 QList<StatementQuery> *ran)
{
    // The availability and the reason are copied from the run. When the balance is unavailable,
    // the figures keep their defaults and no analysis query runs.
    b.disponivel = run.balancoDoEscopo;
    b.motivo = run.motivoSemBalanco;
    if (!b.disponivel)
        return;
    const balance::AnaliseFontes fontes
        = balance::readAnaliseFontes(conexao, run.fim, run.filtroCondia, run.filtroDescon);
    if (ran)
        *ran << balance::analiseQueries(balance::contasResumo(), run.fim, run.filtroCondia,
                                        run.filtroDescon);
    const auto saldo = [&](const char *balco) {
        const auto it = fontes.saldos.find(QLatin1String(balco));
        // An account missing from the analysis's balances yields a default Money rather than
        // failing.
        return it == fontes.saldos.end() ? Money() : it->second;
    };
    b.ativoFinanceiro = saldo("310000");
    b.passivoFinanceiro = saldo("320000");
    // The patrimonial variations are the analysis's VA and VP computed from the same sources as
    // the balances.
    const balance::AnaliseResultado resultado = balance::computeAnalise(fontes);
    b.variacoesAtivas = resultado.VA;
    b.variacoesPassivas = resultado.VP;
}

} // namespace

SituacaoFontes readFontes(sql::Connection &conexao, sql::Connection &conexaoAnt,
                          const FontesRun &run, QList<StatementQuery> *ran)
{
    SituacaoFontes f;
    f.exercicio = run.exercicio;
    f.fim = run.fim;
    DataSet passivo;
    const budget::Anexo01Totals anexo01 = readAnexo01(conexao, run.exercicio, run.fim,
                                                      run.VarFILTROR, run.VarFILTROD, passivo, ran);
    f.receitaCorrente = anexo01.receitaCorrente;
    f.receitaCapital = anexo01.receitaCapital;
    f.despesaCorrente = anexo01.despesaCorrente;
    f.despesaCapital = anexo01.despesaCapital;
    readReceitas(conexao, run, f, ran);
    readDespesas(conexao, run, passivo, f, ran);
    const ResumoDoEscopo resumo = readResumo(conexao, conexaoAnt, run.filtroChaves, ran);
    for (const auto &[key, v] : resumo.vinculos)
        f.vinculos.push_back(v);
    // readResumo fills the inscribed and earlier-exercise restos. readRestosAnteriores then adds
    // the paid and cancelled amounts to the same struct, in different fields.
    f.restos.apurados = resumo.apurados;
    f.restos.inscritosProcessados = resumo.inscritosProcessados;
    f.restos.inscritosNaoProcessados = resumo.inscritosNaoProcessados;
    f.restos.anterioresProcessados = resumo.anterioresProcessados;
    f.restos.anterioresNaoProcessados = resumo.anterioresNaoProcessados;
    readRestosAnteriores(conexao, run, f.restos, ran);
    readBalanco(conexao, run, f.balanco, ran);
    return f;
}

Indicadores readIndicadores(sql::Connection &conexao, sql::Connection &conexaoAnt, int exercicio,
                            QDate fim, const QString &VarFILTROR, const QString &VarFILTROD,
                            const QString &filtroChaves)
{
    DataSet passivo;
    const budget::Anexo01Totals anexo01
        = readAnexo01(conexao, exercicio, fim, VarFILTROR, VarFILTROD, passivo, nullptr);
    const ResumoDoEscopo resumo = readResumo(conexao, conexaoAnt, filtroChaves, nullptr);
    SituacaoFontes f;
    f.exercicio = exercicio;
    f.receitaCorrente = anexo01.receitaCorrente;
    f.receitaCapital = anexo01.receitaCapital;
    f.despesaCorrente = anexo01.despesaCorrente;
    f.despesaCapital = anexo01.despesaCapital;
    for (const auto &[key, v] : resumo.vinculos)
        f.vinculos.push_back(v);
    f.restos.apurados = resumo.apurados;
    // Only the fields set here feed indicadores(); the other fields of f keep their defaults. This
    // way the figures of every exercise come from the same derivation as the main one.
    return f.indicadores();
}

} // namespace tessela::situacao

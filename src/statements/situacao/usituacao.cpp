// SPDX-License-Identifier: GPL-3.0-or-later

#include "usituacao.h"

#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dataset.h"
#include "error.h"
#include "exerciseyear.h"
#include "formparts.h"
#include "numberformat.h"
#include "report.h"
#include "situacaofontes.h"
#include "situacaolayout.h"
#include "usererror.h"

#include <algorithm>

namespace tessela {

using namespace situacao;

struct TFrmSituacao::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioSituacao())
    {}

    DataSet linhas{QStringLiteral("LINHAS")};
    FormParts form; // its report reads LINHAS
    SituacaoFontes fontes;
    Situacao situacao;
    QList<StatementQuery> queries;
};

namespace {

// How many exercises back the evolution looks for.
constexpr int AnosAnteriores = 5;

QString tipoDe(const report::PrintingItem &item)
{
    return item.value(QStringLiteral("TIPO")).toText();
}

// The clauses every source takes, built with the run's filter builder; a run without one (a form
// created field by field) takes no scope condition, only the period's end.
FontesRun clausesOf(FormParts &form, int ano, QDate fim)
{
    FontesRun r;
    r.exercicio = ano;
    r.fim = fim;
    const RunContext &run = form.run;
    r.VarFILTROR = run.VarFILTROR;
    r.VarFILTROD = run.VarFILTROD;
    r.RD = form.dm.RD(QStringLiteral("DESPES"));
    const QString AND = QStringLiteral("AND");
    const QString WHERE = QStringLiteral("WHERE");
    ConsolidationScope *scope = run.scope;
    if (!scope) {
        const QString ate = QStringLiteral("'%1'").arg(fim.toString(QStringLiteral("MM/dd/yyyy")));
        r.filtroAnexo09 = QStringLiteral(" AND DESPES.DATAE<=") + ate;
        r.filtrosAnexo11.VarFILTROR = QStringLiteral(" AND DESALD.DTLAN<=") + ate;
        r.filtrosAnexo11.filtroEmpenhos = QStringLiteral(" WHERE DESPES.DATAE<=") + ate + r.RD;
        r.motivoSemBalanco = QStringLiteral("apurados só no escopo da finalização do diário.");
        return r;
    }
    const QString DESPES = QStringLiteral("DESPES");
    const QString DESDIS = QStringLiteral("DESDIS");
    const QString A = QStringLiteral("A");
    r.filtroAnexo09
        = scope->MontaFiltro(DESPES, DESPES, DESDIS, QStringLiteral("DESPES.DATAE"), AND);
    budget::Anexo11Filtros &f = r.filtrosAnexo11;
    f.VarFILTROD = scope->MontaFiltro(DESPES, DESPES, DESDIS, QString(), AND);
    f.VarFILTROF = scope->MontaFiltro(DESDIS, DESDIS, DESDIS, QString(), AND);
    f.VarFILTROR = scope->MontaFiltro(DESDIS, DESDIS, DESDIS, QStringLiteral("DESALD.DTLAN"), AND);
    f.filtroEmpenhos
        = scope->MontaFiltro(DESPES, DESPES, DESDIS, QStringLiteral("DESPES.DATAE"), WHERE);
    if (f.filtroEmpenhos.isEmpty())
        f.filtroEmpenhos = QStringLiteral(" WHERE 1 = 1");
    f.filtroEmpenhos += r.RD;
    r.filtroChaves = scope->MontaFiltro(A, A, A, QString(), WHERE);
    const QString CONDIA = QStringLiteral("CONDIA");
    const QString DESCON = QStringLiteral("DESCON");
    r.filtroCondia
        = scope->MontaFiltro(CONDIA, CONDIA, CONDIA, QStringLiteral("CONDIA.DATAE"), AND);
    r.filtroDescon = scope->MontaFiltro(DESCON, DESCON, DESCON, QString(), AND);

    // The closing balances stand for this run when it is in the closing's own scope (no typed
    // scope, or the typed one equal to it) and ends on the closing's date.
    const LedgerClosing closing = scope->readClosing();
    const bool mesmoEscopo
        = !run.userFilter
          || ((closing.tipo <= 1 && run.entityCode.isEmpty() && run.groupCode.isEmpty())
              || (closing.tipo == 5 && run.entityCode == closing.empresa)
              || (closing.tipo == 6 && run.groupCode == closing.empresa));
    const bool mesmaData = !closing.hasRow || closing.data == fim;
    r.balancoDoEscopo = mesmoEscopo && mesmaData;
    if (!r.balancoDoEscopo)
        r.motivoSemBalanco = QStringLiteral(
            "os saldos do balanço existem só no escopo e na data da finalização do diário.");
    return r;
}

// The key figures of the exercise `anos` back, from its own database beside this one; not found
// when there is none (or it cannot be opened).
Indicadores anterior(Tdm &dm, const FontesRun &run, int anos)
{
    Indicadores i;
    i.exercicio = run.exercicio - anos;
    i.encontrado = false;
    const QString kind = QStringLiteral("BA%1").arg(anos);
    const QString file = QStringLiteral("VELQ%1.FDB").arg(i.exercicio);
    if (!dm.TestaConexao(file, kind))
        return i;
    try {
        sql::ConnectionParams params = dm.connectionParams(QStringLiteral("WIN1252"));
        params.database = dm.paths().CaminhoSistema(kind) + file;
        sql::Connection conexao(params);
        conexao.open();
        params.charset.clear();
        sql::Connection conexaoAnt(params);
        conexaoAnt.open();
        // The same period of that year: from 1 January to the same day and month (29 February
        // becomes the 28th). Its cash and restos are its closing's, so for a partial period they
        // are not of that date.
        const QDate mesmaData = run.fim.addYears(-anos);
        i = readIndicadores(conexao, conexaoAnt, i.exercicio, mesmaData, run.VarFILTROR,
                            run.VarFILTROD, run.filtroChaves);
        i.saldosNaData = run.fim == QDate(run.exercicio, 12, 31);
    } catch (const sql::Error &e) {
        i.encontrado = false;
        i.falha = e.message();
    }
    return i;
}

} // namespace

TFrmSituacao::TFrmSituacao(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
}

TFrmSituacao::~TFrmSituacao() = default;

void TFrmSituacao::FormCreate()
{
    // The signature regions, DtFinal and PPTIPO; the coat of arms always prints.
    FormParts &form = d->form;
    defineLinhasFields(d->linhas);
    form.attach(PipelineSituacao, d->linhas);
    form.sources.prepare(form.report, false);
    // Totals and captions bold; notes across the page in place of the row's text.
    form.report.setHook(DescricaoSituacao, [](report::PrintingItem &item) {
        const QString tipo = tipoDe(item);
        item.visible = tipo != QLatin1String("N");
        item.bold = tipo == QLatin1String("T");
    });
    form.report.setHook(NotaSituacao, [](report::PrintingItem &item) {
        item.visible = tipoDe(item) == QLatin1String("N");
    });
    // A quotient prints with four decimals, and "—" where it has no value; a cell with a text
    // ("não apurado", "—") prints it in place of its blank amount.
    for (int c = 1; c <= Colunas; ++c)
        form.report.setHook(valorSituacao(c), [c](report::PrintingItem &item) {
            const QString tipo = tipoDe(item);
            item.bold = tipo == QLatin1String("T");
            if (const QString texto = item.value(QStringLiteral("X%1").arg(c)).toText();
                !texto.isEmpty()) {
                item.text = texto;
                return;
            }
            if (tipo != QLatin1String("Q"))
                return;
            if (item.value(QStringLiteral("TRACO")) == report::ReportValue(c))
                item.text = QStringLiteral("—");
            else if (c == 3 && !item.text.isEmpty())
                item.text = formatFloat(QStringLiteral("#,0.0000"),
                                        item.value(QStringLiteral("A3")).toMoney());
        });
    // Only the sections with a chart print their footer, and only their own chart.
    form.report.setHook(RodapeSituacao, [this](report::PrintingItem &item) {
        const report::ReportValue secao = item.value(QStringLiteral("SECAO"));
        item.visible
            = std::any_of(d->situacao.graficos.begin(), d->situacao.graficos.end(),
                          [&](const Grafico &g) { return report::ReportValue(g.secao) == secao; });
    });
    Calcula();
}

void TFrmSituacao::Calcula()
{
    FormParts &form = d->form;
    // 1. The exercise and the period's end.
    const int ano = exerciseYear(form.dm.cli());
    const QDate fim = form.run.endDate();
    if (!fim.isValid())
        throw UserError(QStringLiteral("A data final do período não foi informada."));
    // 2. The clauses of every source for the run's scope.
    const FontesRun run = clausesOf(form, ano, fim);
    // 3. The sources, through the data units of the statements that print them.
    d->fontes = readFontes(form.dm.Conexao(), form.dm.ConexaoAnt(), run, &d->queries);
    // 4. The previous exercises beside this one.
    for (int anos = 1; anos <= AnosAnteriores; ++anos)
        d->fontes.anteriores.push_back(anterior(form.dm, run, anos));
    // 5. The sections, quotients and charts; the rows printed and each chart in its section.
    d->situacao = montaSituacao(d->fontes);
    fillLinhas(d->linhas, d->situacao);
    setGraficos(form.report.layout(), d->situacao.graficos);
    for (const Grafico &g : d->situacao.graficos) {
        const int secao = g.secao;
        form.report.setHook(graficoSituacao(secao), [secao](report::PrintingItem &item) {
            item.visible = item.value(QStringLiteral("SECAO")) == report::ReportValue(secao);
        });
    }
}

report::Report &TFrmSituacao::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmSituacao::queries() const
{
    return d->queries;
}

QJsonObject TFrmSituacao::twinExtras() const
{
    return situacaoJson(d->situacao);
}

const SituacaoFontes &TFrmSituacao::fontes() const
{
    return d->fontes;
}

const Situacao &TFrmSituacao::situacao() const
{
    return d->situacao;
}

const DataSet &TFrmSituacao::LINHAS() const
{
    return d->linhas;
}

} // namespace tessela

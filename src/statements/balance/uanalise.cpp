// SPDX-License-Identifier: GPL-3.0-or-later

#include "uanalise.h"

#include "analiselayout.h"
#include "analisequeries.h"
#include "cadcli.h"
#include "consolidation.h"
#include "datamodule.h"
#include "formparts.h"
#include "interaction.h"
#include "report.h"

namespace tessela {

using namespace balance;

struct TFrmAnalise::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction)
        : form(dm, run, interaction, relatorioAnalise())
    {
        paginas.addRow({1});
        paginas.addRow({2});
    }

    report::TablePipeline paginas{{QStringLiteral("PAGINA")}};
    FormParts form; // its report prints the two pages of `paginas`
    QString Periodo_Anx19;
    QDate dataFinal;
    QString filtroCondia;
    QString filtroDescon;
    AnaliseFontes fontes;
    AnaliseResultado resultado;
};

namespace {

// The region of the page a row prints; the other stays out.
report::ItemHook pagina(int number)
{
    return [number](report::PrintingItem &item) {
        item.visible = item.value(QStringLiteral("PAGINA")).toText() == QString::number(number);
    };
}

} // namespace

TFrmAnalise::TFrmAnalise(Tdm &dm, const RunContext &run, Interaction &interaction)
    : d(std::make_unique<Private>(dm, run, interaction))
{
    FormCreate();
    Imprimir();
}

TFrmAnalise::~TFrmAnalise() = default;

void TFrmAnalise::FormCreate()
{
    // The run hands over the period text and the consolidation caption (PPTIP1).
    d->Periodo_Anx19 = d->form.run.Periodo;
    d->form.report.setPipeline(PipelinePaginas, &d->paginas);
    d->form.report.setHook(RegiaoPagina1, pagina(1));
    d->form.report.setHook(RegiaoPagina2, pagina(2));
}

void TFrmAnalise::Imprimir()
{
    // 1. Signature regions, DtFinal, PPTIP1; the coat of arms only when MOSTRA is "S".
    d->form.sources.prepare(d->form.report, true);
    // 2. The entity and the title.
    d->form.setCaption(QStringLiteral("CLI"), d->form.dm.cli().CLNT1());
    d->form.setCaption(QStringLiteral("TIT"), QStringLiteral("ANALISE DE BALANÇO - EXERCÍCIO DE ")
                                                  + d->form.dm.cli().Exercicio());
    // 3. The five sections.
    secoes();
}

void TFrmAnalise::secoes()
{
    // The ledger and the cash up to the main window's closing date, within the closing scope.
    d->dataFinal = d->form.run.closing();
    if (d->form.run.scope) {
        d->filtroCondia = d->form.run.scope->MontaFiltro(
            QStringLiteral("CONDIA"), QStringLiteral("CONDIA"), QStringLiteral("CONDIA"),
            QStringLiteral("CONDIA.DATAE"), QStringLiteral("AND"));
        d->filtroDescon = d->form.run.scope->MontaFiltro(
            QStringLiteral("DESCON"), QStringLiteral("DESCON"), QStringLiteral("DESCON"), QString(),
            QStringLiteral("AND"));
    }
    d->fontes
        = readAnaliseFontes(d->form.dm.Conexao(), d->dataFinal, d->filtroCondia, d->filtroDescon);
    d->resultado = computeAnalise(d->fontes);
    for (const QString &mensagem : d->resultado.contasAusentes) {
        MessageRequest box;
        box.icon = MessageIcon::None;
        box.title = QStringLiteral("Tessela"); // a plain message carries the program's title
        box.text = mensagem;
        d->form.interaction.message(box);
    }

    for (const auto &[name, state] : d->resultado.items) {
        report::ReportItem *item = d->form.report.layout().findItem(name);
        if (!item)
            throw std::logic_error("a análise preenche um item que o seu relatório não tem: "
                                   + name.toStdString());
        if (state.text)
            item->text = *state.text;
        item->visible = state.visible;
        item->font.underline = state.underline;
    }
}

void TFrmAnalise::publishPrint()
{
    // 5. Publication of the print.
    if (d->form.run.SALVA_WEB)
        d->form.run.SALVA_WEB(code(), title(), d->Periodo_Anx19, d->form.report);
}

report::Report &TFrmAnalise::report()
{
    return d->form.report;
}

QList<StatementQuery> TFrmAnalise::queries() const
{
    return analiseQueries(contasResumo(), d->dataFinal, d->filtroCondia, d->filtroDescon);
}

const QString &TFrmAnalise::Periodo_Anx19() const
{
    return d->Periodo_Anx19;
}

const AnaliseFontes &TFrmAnalise::fontes() const
{
    return d->fontes;
}

const AnaliseResultado &TFrmAnalise::resultado() const
{
    return d->resultado;
}

const report::ReportItem *TFrmAnalise::item(const QString &name) const
{
    return d->form.report.layout().findItem(name);
}

QString TFrmAnalise::filtroCondia() const
{
    return d->filtroCondia;
}

QString TFrmAnalise::filtroDescon() const
{
    return d->filtroDescon;
}

} // namespace tessela

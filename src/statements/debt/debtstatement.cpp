// SPDX-License-Identifier: GPL-3.0-or-later

#include "debtstatement.h"

#include "closingfilter.h"
#include "datamodule.h"
#include "dataset.h"
#include "datasetfile.h"
#include "datasetpipeline.h"
#include "debtlayout.h"
#include "framesources.h"
#include "interaction.h"
#include "provider.h"
#include "report.h"
#include "usererror.h"

#include <QFileInfo>

namespace tessela::debt {

// The form's state behind the pointer d. The working table, its report pipeline and the log of
// executed queries all live here.
struct DebtStatement::Private
{
    Private(Tdm &dm, const RunContext &run, Interaction &interaction, Modelo modelo,
            report::ReportLayout layout)
        : dm(dm)
        , run(run)
        , interaction(interaction)
        , modelo(modelo)
        , sources(dm, run)
        , relatorio(std::move(layout))
    {}

    Tdm &dm;
    RunContext run;
    Interaction &interaction;
    Modelo modelo;
    FrameSources sources;
    DataSet divida{QStringLiteral("CDSDIVIDA")};
    // The pipeline is built over a reference to divida, so divida must be declared above it:
    // members are initialised in declaration order.
    frame::DataSetPipeline DBPDIVIDA{divida};
    report::Report relatorio;
    // Every button press appends to this list and nothing here clears it, so queries() accumulates
    // across presses.
    QList<StatementQuery> ran;

    std::function<void(report::Report &, int)> preview;
    std::function<void(bool)> calculando;
    PassHook passHook;
    // Set only by fileReady after a successful computation, and never reset.
    bool computedMissingFile = false;
};

namespace {

// The text of a failure as the user reads it.
QString errorText(const std::exception &e)
{
    // Takes the message of each known library error type in turn; any other exception falls back
    // to what(), read as UTF-8.
    if (const auto *s = dynamic_cast<const sql::Error *>(&e))
        return s->message();
    if (const auto *u = dynamic_cast<const UserError *>(&e))
        return u->message();
    if (const auto *ds = dynamic_cast<const DataSetError *>(&e))
        return ds->message();
    return QString::fromUtf8(e.what());
}

QString anexoNumber(Modelo modelo)
{
    // Anexo17 and Anexo17Ate2006 both give "17".
    return modelo == Modelo::Anexo16 ? QStringLiteral("16") : QStringLiteral("17");
}

} // namespace

DebtStatement::DebtStatement(Tdm &dm, const RunContext &run, Interaction &interaction,
                             Modelo modelo, report::ReportLayout layout)
    : d(std::make_unique<Private>(dm, run, interaction, modelo, std::move(layout)))
{
    // The signature regions, DtFinal and PPTIP1; the coat of arms only when MOSTRA is "S".
    d->relatorio.setPipeline(PipelineDivida, &d->DBPDIVIDA);
    d->sources.prepare(d->relatorio, true);
}

DebtStatement::~DebtStatement() = default;

report::Report &DebtStatement::report()
{
    return d->relatorio;
}

Modelo DebtStatement::modelo() const
{
    return d->modelo;
}

QString DebtStatement::workingFile() const
{
    // The file lies under the path CaminhoSistema gives for "D", and workingFilePath chooses the
    // name from the model.
    return workingFilePath(d->dm.paths().CaminhoSistema(QStringLiteral("D")), d->modelo);
}

const DataSet &DebtStatement::CDSDIVIDA() const
{
    return d->divida;
}

Interaction &DebtStatement::interaction() const
{
    return d->interaction;
}

QList<StatementQuery> DebtStatement::queries() const
{
    return d->ran;
}

void DebtStatement::setPreview(std::function<void(report::Report &, int)> preview)
{
    d->preview = std::move(preview);
}

void DebtStatement::setCalculando(std::function<void(bool)> calculando)
{
    d->calculando = std::move(calculando);
}

void DebtStatement::setPassHook(PassHook hook)
{
    d->passHook = std::move(hook);
}

bool DebtStatement::runWithoutScreen()
{
    // A working file holds what was typed: recomputed only when the run's "recalcular" option
    // says so. A missing one is computed by the print.
    if (QFileInfo::exists(workingFile())
        && d->run.option(QStringLiteral("recalcular")) == QLatin1String("sim") && compute())
        d->interaction.information(QStringLiteral("Tessela"),
                                   QStringLiteral("Calculo efetuado com sucesso!"));
    // The print runs whatever happened above: with no file, with the option not "sim", or after a
    // failed compute (whose warning was already shown).
    return SpeedButton1Click();
}

bool DebtStatement::computedMissingFile() const
{
    return d->computedMissingFile;
}

bool DebtStatement::BtncalculaClick()
{
    Interaction &ui = d->interaction;
    // 1. The confirmation.
    if (ui.question(QStringLiteral("Atenção"), QStringLiteral("Realmente deseja calcular o Anexo")
                                                   + anexoNumber(d->modelo) + QLatin1Char('?'))
        != DialogButton::Yes)
        return false;
    // compute has already shown its warning on failure, so this returns without a second message.
    if (!compute())
        return false;
    // 8. Done.
    ui.information(QStringLiteral("Tessela"), QStringLiteral("Calculo efetuado com sucesso!"));
    return true;
}

bool DebtStatement::compute()
{
    Interaction &ui = d->interaction;
    // 2. The "Calculando" window while the table is computed; 3 to 7: the computation, which
    // writes the file once, at its end.
    auto calculando = [this](bool shown) {
        // Without a hook (no screen) the window step is skipped.
        if (d->calculando)
            d->calculando(shown);
    };
    calculando(true);
    try {
        sql::Connection &conexao = d->dm.Conexao();
        // The exercise is held as text; toInt gives 0 when it is not a number.
        const int exercise = d->dm.cli().Exercicio().trimmed().toInt();
        // The closing query is logged before it is read, so it stays in the log even if the read
        // throws.
        d->ran.append(queryFinal());
        const Finalizacao closing = readFinalizacao(conexao);
        // computeWorkingFile returns the ledger query it ran, and that query is logged here.
        d->ran.append(computeWorkingFile(conexao, d->modelo, exercise, closing.DATA, workingFile(),
                                         d->divida, d->passHook));
    } catch (const std::runtime_error &e) {
        // The window is closed before the warning is shown.
        calculando(false);
        ui.warning(QStringLiteral("Tessela"),
                   QStringLiteral("Erro ao tentar gerar arquivos anexos!") + QLatin1Char('\n')
                       + QStringLiteral("Erro: ") + errorText(e));
        return false;
    }
    calculando(false);
    return true;
}

QString DebtStatement::missingFileComputedText() const
{
    return QStringLiteral("O arquivo de trabalho do Anexo %1 (%2) ainda não existia: foi calculado "
                          "agora a partir do diário; não havia valores digitados a perder.")
        .arg(anexoNumber(d->modelo), QFileInfo(workingFile()).fileName());
}

bool DebtStatement::fileReady()
{
    // An existing file is accepted without being read or checked.
    if (QFileInfo::exists(workingFile()))
        return true;
    // Without a working table nothing typed can be lost: it is computed at once, and said so.
    if (!compute())
        return false;
    // The flag is raised only after the computation has succeeded.
    d->computedMissingFile = true;
    d->interaction.information(QStringLiteral("Tessela"), missingFileComputedText());
    return true;
}

bool DebtStatement::SpeedButton1Click()
{
    // 1. A working file must exist.
    if (!fileReady())
        return false;
    // 2. The frame items were set when the form was created. 3. The working table under the
    // closing filter, with its headings and order.
    sql::Connection &conexao = d->dm.Conexao();
    const int exercise = d->dm.cli().Exercicio().trimmed().toInt();
    // The table is reloaded from the file, so the print shows what was typed into it.
    loadDataSet(d->divida, workingFile());
    d->ran.append(queryFinal());
    const Finalizacao closing = readFinalizacao(conexao);
    // FiltroFinal logs its own queries through the pointer to ran.
    const QString filtro = FiltroFinal(conexao, closing, exercise, &d->ran);
    // Anexo17Ate2006 reads no heading titles, because its titles come from the ledger rows.
    if (d->modelo != Modelo::Anexo17Ate2006) {
        const StatementQuery titulos = queryTitulos(d->modelo);
        d->ran.append(titulos);
        DataSet reading(QStringLiteral("SQLTITULOS"));
        Provider(conexao).fill(reading, titulos.text, titulos.params);
        prepareForReport(d->modelo, d->divida, titlesByAccount(reading));
    } else {
        prepareForReport(d->modelo, d->divida, {});
    }
    d->divida.setFilter(filtro);
    // An empty filter switches filtering off rather than applying an empty expression.
    d->divida.setFiltered(!filtro.isEmpty());
    // Without a preview hook nothing is shown, but report() still holds the prepared report.
    if (d->preview)
        d->preview(d->relatorio, previewZoomPercent());
    // Runs even without a preview hook, while the closing filter is still applied.
    afterPreview(d->relatorio, d->run);
    return true;
}

// The base does nothing after the preview; Anexo 16 keeps this behaviour.
void DebtStatement::afterPreview(report::Report &, const RunContext &) {}

} // namespace tessela::debt

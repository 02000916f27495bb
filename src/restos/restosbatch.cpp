// SPDX-License-Identifier: GPL-3.0-or-later

#include "restosbatch.h"

#include "datamodule.h"
#include "error.h"
#include "errortranslation.h"
#include "interaction.h"
#include "pdfexport.h"
#include "registertemplates.h"
#include "report.h"
#include "restoslayout.h"
#include "restosvinc.h"
#include "tableoutput.h"
#include "tdmrelatorios.h"
#include "termination.h"
#include "unexpectederror.h"

#include <QDir>
#include <QElapsedTimer>

#include <optional>

namespace tessela::restos {

namespace {

// The text table and the CSV share these columns, so both have the same order and headings; the
// list is built once, on the first call. The seven amount columns pass true as a third value, and
// the four key columns leave it out.
const QList<OutputColumn> &summaryColumns()
{
    static const QList<OutputColumn> columns{
        {QStringLiteral("EMPRESA"), QStringLiteral("UG")},
        {QStringLiteral("VINGRUPO"), QStringLiteral("GRUPO")},
        {QStringLiteral("VINCODIGO"), QStringLiteral("C.A.")},
        {QStringLiteral("CA"), QStringLiteral("VÍNCULO")},
        {QStringLiteral("DISPONIVEL"), QStringLiteral("DISPONIVEL C/C"), true},
        {QStringLiteral("RP_ANT_PROC"), QStringLiteral("RP ANT. PROC."), true},
        {QStringLiteral("RP_ANT_NPROC"), QStringLiteral("RP ANT. N PROC."), true},
        {QStringLiteral("RP_INSC_PROC"), QStringLiteral("RP INSC. PROC."), true},
        {QStringLiteral("RP_INSC_NPROC"), QStringLiteral("RP INSC. N PROC."), true},
        {QStringLiteral("SALDO_FINAL"), QStringLiteral("SUFIC./INSUF."), true},
        {QStringLiteral("APAGAR"), QStringLiteral("A PAGAR"), true},
    };
    return columns;
}

// The UTF-8 bytes are written by their byte count, not their character count. The flush sends each
// piece out at once, so it comes before any later message on the standard error output.
void print(std::FILE *out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
    std::fflush(out);
}

// The computation and its summary table (and CSV in `out`, when given).
int apurar(RestosVinc &restos, const QString &user, const QString &folder, std::FILE *out)
{
    // The timer covers only the computation; its milliseconds are shown as seconds with two
    // decimals in the FRESPA line, e.g. 1234 ms gives 1.23.
    QElapsedTimer timer;
    timer.start();
    // A signal is checked before the declined case, so an interrupted run reports the
    // interruption. A declined run and any other failure both return 1; the other failures print
    // nothing here.
    if (!restos.apurar()) {
        // SIGTERM or SIGINT: the computation's query was cancelled and its transaction rolled
        // back, FRESPA as it was.
        if (const int signal = termination::signalReceived()) {
            std::fprintf(stderr, "tessela-batch restos: interrompido (%s); nada foi gravado\n",
                         termination::signalName(signal));
            // The usual shell status for a signal: SIGINT (2) gives 130, SIGTERM (15) gives 143.
            return 128 + signal;
        }
        if (restos.declined())
            std::fprintf(stderr,
                         "tessela-batch restos: não apurado: %lld empenho(s) retirado(s) à mão da "
                         "inscrição voltaria(m) a ser inscrito(s); para descartar esses ajustes, "
                         "repita com --answer descartar_ajustes=sim\n",
                         static_cast<long long>(restos.handWithdrawals()));
        return 1;
    }
    // rows holds four counts, in the order R, E, N, F of the message below.
    const GenerationResult &g = restos.lastGeneration();
    print(out, QStringLiteral("RESTOS À PAGAR - EXERCÍCIO DE %1 - usuário %2\n")
                   .arg(g.exercise)
                   .arg(user));
    print(
        out,
        QStringLiteral(
            "FRESPA: %1 de exercícios anteriores (R), %2 processados (E), %3 não processados (N), "
            "%4 processados e não processados (F); %5 s\n\n")
            .arg(g.rows[0])
            .arg(g.rows[1])
            .arg(g.rows[2])
            .arg(g.rows[3])
            .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 2));
    print(out, QStringLiteral("RESUMO DOS RESTOS À PAGAR POR CÓDIGO DE APLICAÇÃO (VÍNCULO)\n"));
    print(out, textTable(restos.CDSVINCULOS(), summaryColumns(), QStringLiteral("TOTAL GERAL")));

    // The caller passes an empty folder whenever something is printed, so the CSV is written only
    // when the run does the computation alone.
    if (!folder.isEmpty()) {
        const QString path = QDir(folder).filePath(QStringLiteral("restos_resumo.csv"));
        QString error;
        // A CSV that cannot be written makes the run fail with 1, even though the computation has
        // already finished and its table has been printed.
        if (!writeCsv(restos.CDSVINCULOS(), summaryColumns(), path, &error)) {
            std::fprintf(stderr, "tessela-batch restos: não foi possível gravar %s: %s\n",
                         qPrintable(path), qPrintable(error));
            return 1;
        }
        std::fprintf(stderr, "Resumo gravado em %s\n", qPrintable(path));
    }
    return 0;
}

// The link's name the window shows beside its code (the entity's and the group's are read by
// the register itself).
void fillNames(Tdm &dm, RegisterRequest &request)
{
    sql::Connection &conexao = dm.Conexao();
    // The text is built only when a group is given: group, two spaces, code, two spaces, then the
    // name read from VINCODIGO. For group 1 and code 100 it starts "1  100  ".
    if (!request.vingrupo.isEmpty())
        request.linkText
            = request.vingrupo + QStringLiteral("  ") + request.vincodigo + QStringLiteral("  ")
              + conexao
                    .scalar(QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = "
                                           "? AND VINCODIGO = ?"),
                            {request.vingrupo, request.vincodigo})
                    .toString();
}

// With several layouts of the register marked as default and no one at the screen to choose,
// the run names one (--answer layout=NOME) or is refused with their names.
std::optional<QString> layoutChoiceRefused(Tdm &dm, const RestosBatchOptions &o,
                                           Interaction &interaction)
{
    // Without the register no layout is used, so there is nothing to refuse.
    if (!o.registerAsked)
        return std::nullopt;
    // Empty settings are enough here, because this object only reads the names of the default
    // layouts.
    templates::TdmRelatorios relatorios(dm, interaction, {});
    const QStringList names = relatorios.defaultNames(
        QLatin1String(templates::RestosRegisterFormKey), relatorio().name);
    // With fewer than two defaults there is nothing to choose between. A name that is among the
    // defaults settles the choice.
    if (names.size() < 2 || names.contains(o.layout))
        return std::nullopt;
    const QString list = names.join(QStringLiteral(", "));
    // One message covers the case where no layout was named, the other a name that is not among
    // the defaults; the caller returns 2 for either.
    if (o.layout.isEmpty())
        return QStringLiteral("Selecione um layout deseja usar para imprimir! Marcados como padrão "
                              "para o registro: %1. Informe --answer layout=NOME.")
            .arg(list);
    return QStringLiteral("o layout \"%1\" não é um dos marcados como padrão para o registro: "
                          "%2. Informe --answer layout=NOME.")
        .arg(o.layout, list);
}

// The register and the summary, each to its PDF.
int printReports(Tdm &dm, RestosVinc &restos, const RestosBatchOptions &o, Interaction &interaction)
{
    RestosPrinting printing(dm, interaction);
    // The register prints the layout the users marked as default, as on the screen.
    templates::TemplateSettings settings;
    settings.userCode = o.user;
    settings.programName = QStringLiteral("tessela-batch");
    settings.layoutName = o.layout;
    templates::TdmRelatorios relatorios(dm, interaction, settings);
    printing.setLayouts(registerLayouts(relatorios));
    // path and written are shared with the preview callback by reference. Each print sets path
    // first, and the callback exports to it and records whether the PDF was written.
    QString path;
    bool written = false;
    printing.setPreview([&](report::Report &r) {
        QString error;
        written = report::exportPdf(r, path, &error);
        if (!written)
            std::fprintf(stderr, "tessela-batch restos: não foi possível gravar %s: %s\n",
                         qPrintable(path), qPrintable(error));
        else
            std::fprintf(stderr, "Gravado %s\n", qPrintable(path));
    });
    if (o.registerAsked) {
        RegisterRequest request = o.request;
        fillNames(dm, request);
        path = QDir(o.out).filePath(QStringLiteral("restos_registro.pdf"));
        // Printing can succeed without the callback being called, and written then stays false, so
        // the run still fails when no PDF was written.
        if (!printing.printRegister(request) || !written)
            return 1;
    }
    if (o.summary) {
        // The summary's rows are recomputed before they are printed.
        restos.recomputeSummary();
        path = QDir(o.out).filePath(QStringLiteral("restos_resumo.pdf"));
        // written is reset so that the register's successful export cannot count for the summary.
        written = false;
        if (!printing.printSummary(restos.CDSVINCULOS()) || !written)
            return 1;
    }
    return 0;
}

} // namespace

int runRestosBatch(Tdm &dm, Interaction &interaction, const RestosBatchOptions &o, std::FILE *out)
{
    // mkpath succeeds when the folder already exists. The folder is created before any work, so
    // that a missing folder fails the run before FRESPA is touched.
    if (!o.out.isEmpty() && !QDir().mkpath(o.out)) {
        std::fprintf(stderr, "tessela-batch restos: não foi possível criar a pasta %s\n",
                     qPrintable(o.out));
        return 1;
    }
    RestosVinc restos(dm, interaction);
    const bool printing = o.registerAsked || o.summary;
    try {
        // The layout check comes before the computation, so a run that would be refused for its
        // layout does not compute first.
        if (const std::optional<QString> refused = layoutChoiceRefused(dm, o, interaction)) {
            std::fprintf(stderr, "tessela-batch restos: %s\n", qPrintable(*refused));
            return 2;
        }
        // The computation runs when nothing is to be printed, or with --apurar before printing. A
        // nonzero status from it ends the run before anything is printed.
        if (!printing || o.apurar)
            if (const int status = apurar(restos, o.user, printing ? QString() : o.out, out))
                return status;
        if (printing)
            return printReports(dm, restos, o, interaction);
    } catch (const sql::Error &e) {
        // A query stopped by SIGTERM or SIGINT may end here as a database error. It is reported as
        // the interruption, with the same status as in apurar.
        if (const int signal = termination::signalReceived()) {
            std::fprintf(stderr, "tessela-batch restos: interrompido (%s); nada foi gravado\n",
                         termination::signalName(signal));
            return 128 + signal;
        }
        showUserMessage(interaction, databaseFailureMessage(e.message()));
        return 1;
    } catch (const std::exception &e) {
        interaction.error(QStringLiteral("Erro"), errorTextForUser(e));
        return 1;
    }
    // This is reached after a computation-only run that succeeded.
    return 0;
}

} // namespace tessela::restos

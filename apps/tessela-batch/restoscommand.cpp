#include "restoscommand.h"

#include "batchanswers.h"
#include "datamodule.h"
#include "error.h"
#include "errortranslation.h"
#include "interaction.h"
#include "pdfexport.h"
#include "report.h"
#include "restoslayout.h"
#include "restosprinting.h"
#include "restosvinc.h"
#include "tableoutput.h"
#include "tdmrelatorios.h"
#include "termination.h"
#include "tfrmrestosvinc.h"
#include "unexpectederror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace tessela {

namespace {

QString usage()
{
    return QStringLiteral(
        "tessela-batch [--ini PATH] --user CODIGO restos [--out DIR]\n"
        "tessela-batch [--ini PATH] --user CODIGO restos [--apurar] [--register N [--order "
        "nome|numero]\n"
        "              [--scope consolidado|entidade:E|grupo:G] [--vinculo GGG/CCC]\n"
        "              [--from DD/MM/AAAA --to DD/MM/AAAA]] [--summary] --out DIR\n"
        "              [--answer descartar_ajustes=sim]\n"
        "\n"
        "Sem --register nem --summary, apura os restos a pagar do exercício: refaz a tabela "
        "FRESPA dos\n"
        "empenhos a pagar em 31/12, inscreve os valores não processados e mostra o resumo por "
        "entidade e\n"
        "vínculo.\n"
        "\n"
        "  --out DIR          grava o resumo em DIR/restos_resumo.csv; com --register ou "
        "--summary, a pasta dos PDFs\n"
        "  --register N       grava o registro de restos a pagar em DIR/restos_registro.pdf, "
        "seleção N:\n"
        "                     1 todos os anos, 2 inscritos e não inscritos, 3 que serão "
        "inscritos,\n"
        "                     4 que não serão inscritos, 5 saúde, 6 educação, 7 não vinculados,\n"
        "                     8 por período (--from e --to)\n"
        "  --order            nome (padrão) ou numero\n"
        "  --scope            consolidado (padrão), uma entidade ou um grupo de entidades\n"
        "  --vinculo          só os restos de um código de aplicação (não com as seleções 5 e 6)\n"
        "  --summary          grava o resumo por vínculo em DIR/restos_resumo.pdf\n"
        "  --apurar           apura antes de imprimir (sem ele, imprime a FRESPA como está)\n"
        "  --answer descartar_ajustes=sim\n"
        "                     apura mesmo havendo empenhos retirados à mão da inscrição desde a\n"
        "                     última apuração (a apuração os inscreve de novo); sem ele, a "
        "apuração\n"
        "                     é recusada, diz quantos são e sai com 1\n"
        "  --answer layout=NOME\n"
        "                     o layout do registro a imprimir quando vários estão marcados como\n"
        "                     padrão no gerenciador de relatórios (sem ele, a lista é mostrada e\n"
        "                     nada é impresso)\n");
}

bool isDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

// What the command was asked to do.
struct RestosOptions
{
    QString out;
    bool apurar = false;
    bool summary = false;
    bool registerAsked = false;
    QString layout; // --answer layout=NOME
    restos::RegisterRequest request;
    QStringList answers; // --answer KEY=VALUE
};

// nullopt with *error for bad arguments.
std::optional<RestosOptions> parseArguments(const QStringList &arguments, QString *error)
{
    RestosOptions o;
    auto bad = [error](const QString &why) {
        *error = why;
        return std::optional<RestosOptions>();
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--out") && hasValue) {
            o.out = arguments[++i];
        } else if (a == QLatin1String("--apurar")) {
            o.apurar = true;
        } else if (a == QLatin1String("--answer") && hasValue) {
            // layout=NOME chooses the register's layout here; the other answers go to the
            // questions of the computation.
            const QString pair = arguments[++i];
            if (pair.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("layout")
                && pair.contains(QLatin1Char('=')))
                o.layout = pair.section(QLatin1Char('='), 1).trimmed();
            else
                o.answers << pair;
        } else if (a == QLatin1String("--summary")) {
            o.summary = true;
        } else if (a == QLatin1String("--register") && hasValue) {
            bool ok = false;
            o.request.entry = arguments[++i].toInt(&ok);
            if (!ok || o.request.entry < 1 || o.request.entry > restos::RegisterSelectionCount)
                return bad(QStringLiteral("--register espera uma seleção de 1 a 8: ")
                           + arguments[i]);
            o.registerAsked = true;
        } else if (a == QLatin1String("--order") && hasValue) {
            const QString order = arguments[++i];
            if (order == QLatin1String("nome"))
                o.request.order = restos::RegisterOrder::Nome;
            else if (order == QLatin1String("numero"))
                o.request.order = restos::RegisterOrder::Numero;
            else
                return bad(QStringLiteral("--order espera nome ou numero: ") + order);
        } else if (a == QLatin1String("--scope") && hasValue) {
            const QString scope = arguments[++i];
            const QString code = scope.section(QLatin1Char(':'), 1);
            if (scope == QLatin1String("consolidado")) {
                o.request.scope = restos::RegisterRequest::Scope::Consolidado;
            } else if (scope.startsWith(QLatin1String("entidade:")) && isDigits(code)) {
                o.request.scope = restos::RegisterRequest::Scope::Entidade;
                o.request.entityCode = code;
            } else if (scope.startsWith(QLatin1String("grupo:")) && isDigits(code)) {
                o.request.scope = restos::RegisterRequest::Scope::Grupo;
                o.request.groupCode = code;
            } else {
                return bad(QStringLiteral("--scope espera consolidado, entidade:E ou grupo:G "
                                          "(códigos só com dígitos): ")
                           + scope);
            }
        } else if (a == QLatin1String("--vinculo") && hasValue) {
            static const QRegularExpression link(QStringLiteral("^([0-9]{3})/([0-9]{3})$"));
            const QRegularExpressionMatch m = link.match(arguments[++i]);
            if (!m.hasMatch())
                return bad(QStringLiteral("--vinculo espera GGG/CCC: ") + arguments[i]);
            o.request.vingrupo = m.captured(1);
            o.request.vincodigo = m.captured(2);
        } else if ((a == QLatin1String("--from") || a == QLatin1String("--to")) && hasValue) {
            (a == QLatin1String("--from") ? o.request.de : o.request.ate) = arguments[++i];
        } else {
            return bad(QStringLiteral("argumento desconhecido: ") + a);
        }
    }
    const bool printing = o.registerAsked || o.summary;
    if (printing && o.out.isEmpty())
        return bad(QStringLiteral("--register e --summary pedem --out DIR"));
    if (!o.registerAsked
        && (o.request.scope != restos::RegisterRequest::Scope::Consolidado
            || !o.request.vingrupo.isEmpty() || !o.request.de.isEmpty()
            || !o.request.ate.isEmpty()))
        return bad(QStringLiteral("--scope, --vinculo, --from e --to valem só com --register"));
    const int entry = o.request.entry;
    if ((entry == 5 || entry == 6) && !o.request.vingrupo.isEmpty())
        return bad(QStringLiteral("as seleções 5 e 6 não aceitam --vinculo"));
    if (entry != 8 && (!o.request.de.isEmpty() || !o.request.ate.isEmpty()))
        return bad(QStringLiteral("--from e --to valem só com a seleção 8"));
    return o;
}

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

void print(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// The computation and its summary table (and CSV in `out`, when given).
int apurar(restos::RestosVinc &restos, const BatchOptions &options, const QString &out)
{
    QElapsedTimer timer;
    timer.start();
    if (!restos.apurar()) {
        // SIGTERM or SIGINT: the computation's query was cancelled and its transaction rolled
        // back, FRESPA as it was.
        if (const int signal = termination::signalReceived()) {
            std::fprintf(stderr, "tessela-batch restos: interrompido (%s); nada foi gravado\n",
                         termination::signalName(signal));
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
    const restos::GenerationResult &g = restos.lastGeneration();
    print(QStringLiteral("RESTOS À PAGAR - EXERCÍCIO DE %1 - usuário %2\n")
              .arg(g.exercise)
              .arg(options.user));
    print(
        QStringLiteral(
            "FRESPA: %1 de exercícios anteriores (R), %2 processados (E), %3 não processados (N), "
            "%4 processados e não processados (F); %5 s\n\n")
            .arg(g.rows[0])
            .arg(g.rows[1])
            .arg(g.rows[2])
            .arg(g.rows[3])
            .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 2));
    print(QStringLiteral("RESUMO DOS RESTOS À PAGAR POR CÓDIGO DE APLICAÇÃO (VÍNCULO)\n"));
    print(textTable(restos.CDSVINCULOS(), summaryColumns(), QStringLiteral("TOTAL GERAL")));

    if (!out.isEmpty()) {
        const QString path = QDir(out).filePath(QStringLiteral("restos_resumo.csv"));
        QString error;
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
void fillNames(Tdm &dm, restos::RegisterRequest &request)
{
    sql::Connection &conexao = dm.Conexao();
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
std::optional<QString> layoutChoiceRefused(Tdm &dm, const RestosOptions &o,
                                           Interaction &interaction)
{
    if (!o.registerAsked)
        return std::nullopt;
    templates::TdmRelatorios relatorios(dm, interaction, {});
    const QStringList names = relatorios.defaultNames(
        QLatin1String(templates::RestosRegisterFormKey), restos::relatorio().name);
    if (names.size() < 2 || names.contains(o.layout))
        return std::nullopt;
    const QString list = names.join(QStringLiteral(", "));
    if (o.layout.isEmpty())
        return QStringLiteral("Selecione um layout deseja usar para imprimir! Marcados como padrão "
                              "para o registro: %1. Informe --answer layout=NOME.")
            .arg(list);
    return QStringLiteral("o layout \"%1\" não é um dos marcados como padrão para o registro: "
                          "%2. Informe --answer layout=NOME.")
        .arg(o.layout, list);
}

// The register and the summary, each to its PDF.
int printReports(Tdm &dm, restos::RestosVinc &restos, const RestosOptions &o, const QString &user,
                 Interaction &interaction)
{
    restos::RestosPrinting printing(dm, interaction);
    // The register prints the layout the users marked as default, as on the screen.
    templates::TemplateSettings settings;
    settings.userCode = user;
    settings.programName = QStringLiteral("tessela-batch");
    settings.layoutName = o.layout;
    templates::TdmRelatorios relatorios(dm, interaction, settings);
    printing.setLayouts(restos::registerLayouts(relatorios));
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
        restos::RegisterRequest request = o.request;
        fillNames(dm, request);
        path = QDir(o.out).filePath(QStringLiteral("restos_registro.pdf"));
        if (!printing.printRegister(request) || !written)
            return 1;
    }
    if (o.summary) {
        restos.recomputeSummary();
        path = QDir(o.out).filePath(QStringLiteral("restos_resumo.pdf"));
        written = false;
        if (!printing.printSummary(restos.CDSVINCULOS()) || !written)
            return 1;
    }
    return 0;
}

int runRestos(const BatchOptions &options, const QStringList &arguments, Interaction &)
{
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        print(usage());
        return 0;
    }
    QString error;
    const std::optional<RestosOptions> parsed = parseArguments(arguments, &error);
    if (!parsed) {
        std::fprintf(stderr, "tessela-batch restos: %s\n\n%s", qPrintable(error),
                     qPrintable(usage()));
        return 2;
    }
    const RestosOptions &o = *parsed;
    // Messages to the error output; the question about the withdrawals by hand from --answer.
    runs::BatchInteraction interaction(stderr);
    for (const QString &pair : o.answers) {
        if (!interaction.parseAnswer(pair, &error)) {
            std::fprintf(stderr, "tessela-batch restos: %s\n\n%s", qPrintable(error),
                         qPrintable(usage()));
            return 2;
        }
    }
    if (!o.out.isEmpty() && !QDir().mkpath(o.out)) {
        std::fprintf(stderr, "tessela-batch restos: não foi possível criar a pasta %s\n",
                     qPrintable(o.out));
        return 1;
    }

    std::unique_ptr<Tdm> dm = openDataModule(options, interaction);
    if (!dm)
        return 1;
    // SIGTERM or SIGINT: the computation's query fails at once and its transaction rolls back.
    const termination::OnSignal stop([&dm](int) { cancelQueries(*dm); });

    restos::RestosVinc restos(*dm, interaction);
    const bool printing = o.registerAsked || o.summary;
    try {
        if (const std::optional<QString> refused = layoutChoiceRefused(*dm, o, interaction)) {
            std::fprintf(stderr, "tessela-batch restos: %s\n", qPrintable(*refused));
            return 2;
        }
        if (!printing || o.apurar)
            if (const int status = apurar(restos, options, printing ? QString() : o.out))
                return status;
        if (printing)
            return printReports(*dm, restos, o, options.user, interaction);
    } catch (const sql::Error &e) {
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
    return 0;
}

} // namespace

BatchCommand restosCommand()
{
    return {QStringLiteral("restos"),
            QStringLiteral("apura os restos a pagar; imprime o registro e o resumo"), usage,
            runRestos};
}

} // namespace tessela

#include "restoscommand.h"

#include "datamodule.h"
#include "error.h"
#include "interaction.h"
#include "restosvinc.h"
#include "tableoutput.h"
#include "termination.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace tessela {

namespace {

QString usage()
{
    return QStringLiteral(
        "tessela-batch [--ini PATH] --user CODIGO restos [--out DIR]\n"
        "\n"
        "Apura os restos a pagar do exercício: refaz a tabela FRESPA dos empenhos a pagar em "
        "31/12,\n"
        "inscreve os valores não processados e mostra o resumo por entidade e vínculo.\n"
        "\n"
        "  --out DIR   grava também o resumo em DIR/restos_resumo.csv\n");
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

int runRestos(const BatchOptions &options, const QStringList &arguments, Interaction &interaction)
{
    QString out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            print(usage());
            return 0;
        }
        if (a == QLatin1String("--out") && i + 1 < arguments.size()) {
            out = arguments[++i];
            continue;
        }
        std::fprintf(stderr, "tessela-batch restos: argumento desconhecido: %s\n\n%s",
                     qPrintable(a), qPrintable(usage()));
        return 2;
    }
    if (!out.isEmpty() && !QDir().mkpath(out)) {
        std::fprintf(stderr, "tessela-batch restos: não foi possível criar a pasta %s\n",
                     qPrintable(out));
        return 1;
    }

    std::unique_ptr<Tdm> dm = openDataModule(options, interaction);
    if (!dm)
        return 1;
    // SIGTERM or SIGINT: the computation's query fails at once and its transaction rolls back.
    const termination::OnSignal stop([&dm](int) { cancelQueries(*dm); });

    QElapsedTimer timer;
    timer.start();
    restos::RestosVinc restos(*dm, interaction);
    try {
        if (!restos.apurar())
            return 1;
    } catch (const sql::Error &e) {
        if (const int signal = termination::signalReceived()) {
            std::fprintf(stderr, "tessela-batch restos: interrompido (%s); nada foi gravado\n",
                         termination::signalName(signal));
            return 128 + signal;
        }
        interaction.error(QStringLiteral("Erro na Base de Dados"), e.message());
        return 1;
    } catch (const std::exception &e) {
        interaction.error(QStringLiteral("Erro"), QString::fromUtf8(e.what()));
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

} // namespace

BatchCommand restosCommand()
{
    return {QStringLiteral("restos"),
            QStringLiteral("apura os restos a pagar e mostra o resumo por vínculo"), usage,
            runRestos};
}

} // namespace tessela

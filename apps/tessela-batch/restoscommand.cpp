// SPDX-License-Identifier: GPL-3.0-or-later

#include "restoscommand.h"

#include "batchanswers.h"
#include "batcharguments.h"
#include "datamodule.h"
#include "registerqueries.h"
#include "restosbatch.h"
#include "termination.h"

#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace tessela {

namespace {

// The shared options come first, with help texts specific to restos, then the command's own
// options. summary and apurar have no value name and are read only with isSet.
runs::BatchArguments restosArguments()
{
    using S = runs::SharedOption;
    return runs::BatchArguments(
        {{S::Out, QStringLiteral("grava o resumo em DIR/restos_resumo.csv; com --register ou "
                                 "--summary,\na pasta dos PDFs")},
         {S::Scope, QStringLiteral("consolidado (padrão), entidade:E ou grupo:G (com --register)")},
         {S::From, QStringLiteral("o início do período da seleção 8")},
         {S::To, QStringLiteral("o fim do período da seleção 8")},
         {S::Answer,
          QStringLiteral("descartar_ajustes=sim: apura mesmo havendo empenhos retirados à mão\n"
                         "da inscrição desde a última apuração (a apuração os inscreve de novo);\n"
                         "sem ele, a apuração é recusada, diz quantos são e sai com 1\n"
                         "layout=NOME: o layout do registro a imprimir quando vários estão\n"
                         "marcados como padrão no gerenciador de relatórios (sem ele, a lista\n"
                         "é mostrada e nada é impresso)")}},
        {{QStringLiteral("register"), QStringLiteral("N"),
          QStringLiteral("grava o registro de restos a pagar em DIR/restos_registro.pdf, "
                         "seleção N:\n1 todos os anos, 2 inscritos e não inscritos, 3 que serão "
                         "inscritos,\n4 que não serão inscritos, 5 saúde, 6 educação, 7 não "
                         "vinculados,\n8 por período (--from e --to)")},
         {QStringLiteral("order"), QStringLiteral("ORDEM"),
          QStringLiteral("nome (padrão) ou numero")},
         {QStringLiteral("vinculo"), QStringLiteral("GGG/CCC"),
          QStringLiteral("só os restos de um código de aplicação (não com as seleções 5 e 6)")},
         {QStringLiteral("summary"), QString(),
          QStringLiteral("grava o resumo por vínculo em DIR/restos_resumo.pdf")},
         {QStringLiteral("apurar"), QString(),
          QStringLiteral("apura antes de imprimir (sem ele, imprime a FRESPA como está)")}});
}

// The synopsis is fixed text, while the option list is generated from restosArguments. Option help
// therefore lives in one place.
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
               "Sem --register nem --summary, apura os restos a pagar do exercício: refaz a "
               "tabela FRESPA dos\n"
               "empenhos a pagar em 31/12, inscreve os valores não processados e mostra o resumo "
               "por entidade e\n"
               "vínculo.\n"
               "\n")
           + restosArguments().optionsHelp();
}

// What the arguments ask for; nullopt with *error for bad arguments. The answers other than
// layout=NOME go to the interaction.
std::optional<restos::RestosBatchOptions>
parseArguments(const QStringList &arguments, runs::BatchInteraction &interaction, QString *error)
{
    restos::RestosBatchOptions o;
    // bad writes the reason through error and returns an empty optional. error must point to a
    // string, because it is dereferenced without a check.
    auto bad = [error](const QString &why) {
        *error = why;
        return std::optional<restos::RestosBatchOptions>();
    };
    runs::BatchArguments parsed = restosArguments();
    // parse fills error itself on failure.
    if (!parsed.parse(arguments, error))
        return std::nullopt;
    o.out = parsed.out();
    o.apurar = parsed.isSet(QStringLiteral("apurar"));
    o.summary = parsed.isSet(QStringLiteral("summary"));
    if (parsed.isSet(QStringLiteral("register"))) {
        const QString value = parsed.value(QStringLiteral("register"));
        bool ok = false;
        // "3" gives selection 3, while "0" or "abc" is rejected. The upper bound is
        // RegisterSelectionCount, and the message names it as 8.
        o.request.entry = value.toInt(&ok);
        if (!ok || o.request.entry < 1 || o.request.entry > restos::RegisterSelectionCount)
            return bad(QStringLiteral("--register espera uma seleção de 1 a 8: ") + value);
        // registerAsked is set only after the value has passed the range check.
        o.registerAsked = true;
    }
    if (parsed.isSet(QStringLiteral("order"))) {
        const QString order = parsed.value(QStringLiteral("order"));
        if (order == QLatin1String("nome"))
            o.request.order = restos::RegisterOrder::Nome;
        else if (order == QLatin1String("numero"))
            o.request.order = restos::RegisterOrder::Numero;
        else
            return bad(QStringLiteral("--order espera nome ou numero: ") + order);
    }
    const runs::ScopeArgument &scope = parsed.scope();
    // A consolidated scope leaves request.scope untouched, which is what the check on Consolidado
    // below compares with.
    if (scope.kind == runs::ScopeKind::Entidade) {
        o.request.scope = restos::RegisterRequest::Scope::Entidade;
        o.request.entityCode = scope.code;
    } else if (scope.kind == runs::ScopeKind::Grupo) {
        o.request.scope = restos::RegisterRequest::Scope::Grupo;
        o.request.groupCode = scope.code;
    }
    if (parsed.isSet(QStringLiteral("vinculo"))) {
        // Exactly three digits are required on each side. "001/200" gives vingrupo "001" and
        // vincodigo "200"; "1/200" is rejected.
        static const QRegularExpression link(QStringLiteral("^([0-9]{3})/([0-9]{3})$"));
        const QString value = parsed.value(QStringLiteral("vinculo"));
        const QRegularExpressionMatch m = link.match(value);
        if (!m.hasMatch())
            return bad(QStringLiteral("--vinculo espera GGG/CCC: ") + value);
        o.request.vingrupo = m.captured(1);
        o.request.vincodigo = m.captured(2);
    }
    // The dates are copied as parsed. The checks below look only at whether they are empty.
    o.request.de = parsed.from();
    o.request.ate = parsed.to();
    // layout=NOME chooses the register's layout here; the other answers go to the questions of
    // the computation.
    for (const QString &pair : parsed.answerPairs()) {
        // "layout = A4" gives layout "A4". Everything after the first '=' is kept, so "layout=a=b"
        // gives "a=b". Any other pair goes to the interaction, which fills error when it refuses
        // the pair.
        if (pair.contains(QLatin1Char('='))
            && pair.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("layout"))
            o.layout = pair.section(QLatin1Char('='), 1).trimmed();
        else if (!interaction.parseAnswer(pair, error))
            return std::nullopt;
    }

    // Printing writes PDFs, which need a target folder. For example, "--summary" alone returns
    // this error.
    const bool printing = o.registerAsked || o.summary;
    if (printing && o.out.isEmpty())
        return bad(QStringLiteral("--register e --summary pedem --out DIR"));
    // Without --register, a non-consolidated scope, a vinculo or any date is rejected. For
    // example, "--summary --out D --scope entidade:1" fails here.
    if (!o.registerAsked
        && (o.request.scope != restos::RegisterRequest::Scope::Consolidado
            || !o.request.vingrupo.isEmpty() || !o.request.de.isEmpty()
            || !o.request.ate.isEmpty()))
        return bad(QStringLiteral("--scope, --vinculo, --from e --to valem só com --register"));
    const int entry = o.request.entry;
    // The check reads vingrupo only, because --vinculo always fills vingrupo and vincodigo
    // together.
    if ((entry == 5 || entry == 6) && !o.request.vingrupo.isEmpty())
        return bad(QStringLiteral("as seleções 5 e 6 não aceitam --vinculo"));
    // "--register 3 --from 01/01/2024" is rejected. "--register 8" passes this check whether or
    // not the dates are given.
    if (entry != 8 && (!o.request.de.isEmpty() || !o.request.ate.isEmpty()))
        return bad(QStringLiteral("--from e --to valem só com a seleção 8"));
    return o;
}

// The Interaction from main is ignored in favour of a BatchInteraction that can read the --answer
// pairs.
int runRestos(const BatchOptions &options, const QStringList &arguments, Interaction &)
{
    // Messages to the error output; the question about the withdrawals by hand from --answer.
    runs::BatchInteraction interaction(stderr);
    QString error;
    std::optional<restos::RestosBatchOptions> parsed
        = parseArguments(arguments, interaction, &error);
    if (!parsed) {
        std::fprintf(stderr, "tessela-batch restos: %s\n\n%s", qPrintable(error),
                     qPrintable(usage()));
        return 2;
    }
    // Only the user code is added from the global options. Unlike statements and package, no
    // reserved user is passed.
    parsed->user = options.user;
    std::unique_ptr<Tdm> dm = openDataModule(options, interaction);
    if (!dm)
        return 1;
    // SIGTERM or SIGINT: the computation's query fails at once and its transaction rolls back.
    const termination::OnSignal stop([&dm](int) { cancelQueries(*dm); });
    // The exit status is whatever runRestosBatch returns.
    return restos::runRestosBatch(*dm, interaction, *parsed, stdout);
}

} // namespace

// usageFor is left empty, so "restos --help" always shows usage, whatever the other arguments are.
BatchCommand restosCommand()
{
    return {QStringLiteral("restos"),
            QStringLiteral("apura os restos a pagar; imprime o registro e o resumo"),
            usage,
            runRestos,
            {}};
}

} // namespace tessela

#include "statementspackage.h"

#include "batchanswers.h"
#include "dates.h"

#include <QRegularExpression>

namespace tessela::runs {

QString packageUsage()
{
    return QStringLiteral(
               "tessela-batch [--ini PATH] --user CODIGO package --out DIR\n"
               "              [--scopes consolidado,entidades,entidade:E,grupos,grupo:G]\n"
               "              [--formats pdf,csv,json,html] [--from DD/MM/AAAA --to DD/MM/AAAA]\n"
               "              [--answer CHAVE=VALOR …] [--jobs N] [--publish [--force]]\n"
               "\n"
               "Emite todos os demonstrativos disponíveis para cada escopo escolhido em\n"
               "DIR/<escopo>/<código>.pdf (consolidado, entidade-E, grupo-G; os que dependem só "
               "da\n"
               "finalização do diário, uma vez, em finalizacao), com o progresso e um resumo; "
               "grava\n"
               "DIR/CHECKS.txt com as conferências das identidades de cada demonstrativo e entre\n"
               "demonstrativos do mesmo escopo (Anexo 01 e Balanço Orçamentário; Balanço "
               "Financeiro\n"
               "e Balanço Patrimonial).\n"
               "\n"
               "  --scopes   padrão: consolidado,entidades; entidade:E e grupo:G escolhem um só\n"
               "  --formats  pdf, csv, json, html (padrão: pdf); html grava DIR/site/index.html,\n"
               "             um site estático com uma página por demonstrativo, lida do JSON\n"
               "  --jobs N   execuções simultâneas, cada uma com a sua conexão (padrão: 2)\n"
               "  --publish  publica cada demonstrativo cujas identidades conferem (os de um par,\n"
               "             depois que os dois foram emitidos e conferidos)\n"
               "  --force    publica também os que não conferem\n"
               "  --answer   respostas às perguntas dos demonstrativos:\n")
           + BatchInteraction::keysHelp()
           + QStringLiteral("\nSaída 0: tudo emitido; 1: alguma falha ou publicação recusada; 2: "
                            "argumentos ou escopo inexistente.\n");
}

std::optional<PackageOptions> parsePackageArguments(const QStringList &arguments,
                                                    BatchInteraction &interaction, QString *error)
{
    PackageOptions o;
    auto bad = [&](const QString &text) -> std::optional<PackageOptions> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--publish")) {
            o.publish = true;
        } else if (a == QLatin1String("--force")) {
            o.force = true;
        } else if (a == QLatin1String("--scopes") && hasValue) {
            o.consolidated = o.entities = o.groups = false;
            o.entityCodes.clear();
            o.groupCodes.clear();
            const QStringList names = arguments[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &n : names) {
                const QString name = n.trimmed();
                static const QRegularExpression one(
                    QStringLiteral("^(entidade|grupo):(\\d{1,9})$"));
                const QRegularExpressionMatch chosen = one.match(name);
                if (name == QLatin1String("consolidado")) {
                    o.consolidated = true;
                } else if (name == QLatin1String("entidades")) {
                    o.entities = true;
                } else if (name == QLatin1String("grupos")) {
                    o.groups = true;
                } else if (chosen.hasMatch()) {
                    QList<qint64> &list = chosen.captured(1) == QLatin1String("entidade")
                                              ? o.entityCodes
                                              : o.groupCodes;
                    if (const qint64 code = chosen.captured(2).toLongLong(); !list.contains(code))
                        list.append(code);
                } else {
                    return bad(QStringLiteral("escopo desconhecido: %1 (consolidado, entidades, "
                                              "entidade:E, grupos, grupo:G)")
                                   .arg(name));
                }
            }
            if (names.isEmpty())
                return bad(QStringLiteral("informe ao menos um escopo"));
        } else if (a == QLatin1String("--formats") && hasValue) {
            QString why;
            const std::optional<OutputFormats> formats = parseOutputFormats(arguments[++i], &why);
            if (!formats)
                return bad(why);
            o.formats = *formats;
        } else if ((a == QLatin1String("--from") || a == QLatin1String("--to")) && hasValue) {
            const QString date = arguments[++i];
            if (!parseDisplayDate(date).isValid())
                return bad(QStringLiteral("data inexistente ou fora do formato DD/MM/AAAA: ")
                           + date);
            (a == QLatin1String("--from") ? o.from : o.to) = date;
        } else if (a == QLatin1String("--jobs") && hasValue) {
            bool ok = false;
            o.jobs = arguments[++i].toInt(&ok);
            if (!ok || o.jobs < 1 || o.jobs > 16)
                return bad(QStringLiteral("--jobs espera um número de 1 a 16"));
        } else if (a == QLatin1String("--answer") && hasValue) {
            QString why;
            if (!interaction.parseAnswer(arguments[++i], &why))
                return bad(why);
        } else if (a == QLatin1String("--out") && hasValue) {
            o.outDir = arguments[++i];
        } else {
            return bad(QStringLiteral("argumento desconhecido ou sem valor: ") + a);
        }
    }
    if (o.outDir.isEmpty())
        return bad(QStringLiteral("informe --out DIR"));
    if (o.force && !o.publish)
        return bad(QStringLiteral("--force só vale com --publish"));
    if (!o.from.isEmpty() && !o.to.isEmpty() && parseDisplayDate(o.to) < parseDisplayDate(o.from))
        return bad(QStringLiteral("--to anterior a --from"));
    return o;
}

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementspackage.h"

#include "batcharguments.h"
#include "codes.h"

namespace tessela::runs {

namespace {

// Builds the option table from the shared options (formats, from, to, answer, out, with
// package-specific help for formats and out) and four package options. Both the usage text and the
// parser call it, so the help shown and the options accepted always match.
BatchArguments packageArguments()
{
    using S = SharedOption;
    // publish and force have an empty value placeholder, and the parser reads them only with
    // isSet. scopes and jobs take a value that is read with value().
    return BatchArguments(
        {{S::Formats,
          QStringLiteral("pdf, csv, json, html (padrão: pdf); html grava DIR/site/index.html,\n"
                         "um site estático com uma página por demonstrativo, lida do JSON")},
         {S::From},
         {S::To},
         {S::Answer},
         {S::Out, QStringLiteral("a pasta do pacote (criada quando não existe)")}},
        {{QStringLiteral("scopes"), QStringLiteral("LISTA"),
          QStringLiteral("padrão: consolidado,entidades; entidade:E e grupo:G escolhem um só")},
         {QStringLiteral("jobs"), QStringLiteral("N"),
          QStringLiteral("execuções simultâneas, cada uma com a sua conexão (padrão: 2)")},
         {QStringLiteral("publish"), QString(),
          QStringLiteral("publica cada demonstrativo cujas identidades conferem (os de um par,\n"
                         "depois que os dois foram emitidos e conferidos)")},
         {QStringLiteral("force"), QString(),
          QStringLiteral("publica também os que não conferem")}});
}

} // namespace

// The usage is a fixed synopsis, then the option help from the same table, then the exit codes.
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
               "\n")
           + packageArguments().optionsHelp()
           + QStringLiteral("\nSaída 0: tudo emitido; 1: alguma falha ou publicação recusada; 2: "
                            "argumentos ou escopo inexistente.\n");
}

// Stops at the first problem and returns nullopt, putting the text in *error when error is not
// null. Checks run in this order: the shared parse, the scopes, jobs, --out, and then --force
// without --publish.
std::optional<PackageOptions> parsePackageArguments(const QStringList &arguments,
                                                    BatchInteraction &interaction, QString *error)
{
    PackageOptions o;
    auto bad = [&](const QString &text) -> std::optional<PackageOptions> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    BatchArguments parsed = packageArguments();
    QString why;
    // The interaction is passed so that the shared parse can record the --answer pairs.
    if (!parsed.parse(arguments, &why, &interaction))
        return bad(why);
    o.publish = parsed.isSet(QStringLiteral("publish"));
    o.force = parsed.isSet(QStringLiteral("force"));
    // Giving --scopes clears all three scope flags, so only the listed scopes run. Without
    // --scopes, the defaults of PackageOptions stand.
    if (parsed.isSet(QStringLiteral("scopes"))) {
        o.consolidated = o.entities = o.groups = false;
        // Empty parts are skipped, so "consolidado,,grupos" gives two names and "," gives none.
        // The none case is refused after the loop.
        const QStringList names
            = parsed.value(QStringLiteral("scopes")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &n : names) {
            const QString name = n.trimmed();
            // For "entidade:12", kind is "entidade" and code is "12". For "consolidado", kind is
            // "consolidado" and code is empty, so the bare names are matched on the whole name
            // first.
            const QString kind = name.section(QLatin1Char(':'), 0, 0);
            const QString code = name.section(QLatin1Char(':'), 1);
            if (name == QLatin1String("consolidado")) {
                o.consolidated = true;
            } else if (name == QLatin1String("entidades")) {
                o.entities = true;
            } else if (name == QLatin1String("grupos")) {
                o.groups = true;
            } else if ((kind == QLatin1String("entidade") || kind == QLatin1String("grupo"))
                       && isCode(code)) {
                // Codes are stored and deduplicated by numeric value, so listing the same entity
                // twice keeps one entry.
                QList<qint64> &list
                    = kind == QLatin1String("entidade") ? o.entityCodes : o.groupCodes;
                if (!list.contains(code.toLongLong()))
                    list.append(code.toLongLong());
            } else {
                return bad(QStringLiteral("escopo desconhecido: %1 (consolidado, entidades, "
                                          "entidade:E, grupos, grupo:G)")
                               .arg(name));
            }
        }
        // Checked after the loop because an all-empty list like "--scopes ," never enters it.
        if (names.isEmpty())
            return bad(QStringLiteral("informe ao menos um escopo"));
    }
    o.formats = parsed.formats();
    o.from = parsed.from();
    o.to = parsed.to();
    // A non-numeric value fails toInt, so "--jobs x" and "--jobs 0" are both refused with the same
    // text.
    if (parsed.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        o.jobs = parsed.value(QStringLiteral("jobs")).toInt(&ok);
        if (!ok || o.jobs < 1 || o.jobs > 16)
            return bad(QStringLiteral("--jobs espera um número de 1 a 16"));
    }
    o.outDir = parsed.out();
    if (o.outDir.isEmpty())
        return bad(QStringLiteral("informe --out DIR"));
    if (o.force && !o.publish)
        return bad(QStringLiteral("--force só vale com --publish"));
    return o;
}

} // namespace tessela::runs

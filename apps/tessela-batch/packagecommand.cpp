// SPDX-License-Identifier: GPL-3.0-or-later

#include "packagecommand.h"

#include "availablestatements.h"
#include "batchanswers.h"
#include "batchcommand.h"
#include "datamodule.h"
#include "error.h"
#include "publication.h"
#include "publicationaudit.h"
#include "statementform.h"
#include "statementspackage.h"
#include "termination.h"

#include <cstdio>
#include <mutex>

namespace tessela {

namespace {

// The Interaction from main is ignored. A BatchInteraction on stderr is built instead, so that the
// answers given in the arguments can serve the package's questions.
int runPackage(const BatchOptions &options, const QStringList &arguments, Interaction &)
{
    runs::BatchInteraction interaction(stderr);
    QString error;
    std::optional<runs::PackageOptions> parsed
        = runs::parsePackageArguments(arguments, interaction, &error);
    // Bad arguments print the reason and the package help and return 2, before any database is
    // opened.
    if (!parsed) {
        std::fprintf(stderr, "tessela-batch package: %s\n\n%s", qPrintable(error),
                     qPrintable(runs::packageUsage()));
        return 2;
    }
    parsed->user = options.user;
    parsed->reservedUser = reservedUser();

    // One data module (its own connections) per run at a time.
    std::vector<std::unique_ptr<Tdm>> modules;
    // The mutex guards modules because the signal callback may run on the watcher thread while the
    // loop below is still appending.
    std::mutex modulesMutex;
    // stop is declared after modules, so it is destroyed first. The callback is gone before any
    // module it would cancel is freed.
    const termination::OnSignal stop([&](int) {
        const std::lock_guard lock(modulesMutex);
        for (const auto &dm : modules)
            cancelQueries(*dm);
    });
    // One module is opened per job, each with its own connections. If any open fails, the function
    // returns 1, and the modules already opened are destroyed with the vector.
    for (int i = 0; i < parsed->jobs; ++i) {
        std::unique_ptr<Tdm> dm = openDataModule(options, interaction);
        if (!dm)
            return 1;
        const std::lock_guard lock(modulesMutex);
        modules.push_back(std::move(dm));
    }
    // runPackage gets raw pointers. The unique_ptrs in modules keep ownership until this function
    // returns.
    std::vector<Tdm *> pointers;
    for (const auto &dm : modules)
        pointers.push_back(dm.get());
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    return runs::runPackage(pointers, registry, interaction, *parsed, stdout);
}

QString verifyUsage()
{
    return QStringLiteral(
        "tessela-batch [--ini PATH] --user CODIGO verify ARQUIVO.pdf\n"
        "\n"
        "Diz se o PDF é um dos publicados pelo módulo nesta base (pelo SHA-256 dos seus bytes,\n"
        "na auditoria das publicações): quando, por quem, o escopo e o período.\n"
        "Saída 0: publicado; 1: não publicado (ou erro); 2: argumentos.\n");
}

int runVerify(const BatchOptions &options, const QStringList &arguments, Interaction &interaction)
{
    // Exactly one argument that does not start with '-' is accepted. For example, "verify a.pdf
    // b.pdf" returns 2.
    if (arguments.size() != 1 || arguments.front().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "tessela-batch verify: informe um arquivo\n\n%s",
                     qPrintable(verifyUsage()));
        return 2;
    }
    QString error;
    // The digest is taken before the database is opened, so an unreadable file fails with 1
    // without a connection.
    const QString digest = runs::PublicationAudit::sha256OfFile(arguments.front(), &error);
    if (digest.isEmpty()) {
        std::fprintf(stderr, "tessela-batch verify: %s\n", qPrintable(error));
        return 1;
    }
    std::unique_ptr<Tdm> dm = openDataModule(options, interaction);
    if (!dm)
        return 1;
    try {
        const std::vector<runs::AuditRecord> found
            = runs::PublicationAudit(dm->Conexao()).find(digest);
        // A PDF with no audit record exits with 1, the same status as an error, as the help text
        // states.
        if (found.empty()) {
            std::printf("%s: NÃO publicado pelo módulo nesta base (SHA-256 %s)\n",
                        qPrintable(arguments.front()), qPrintable(digest));
            return 1;
        }
        // One line is printed per matching record, because the audit can hold the same bytes more
        // than once.
        for (const runs::AuditRecord &r : found)
            std::printf("%s: %s: %s (%s), %s, %s (SHA-256 %s)\n", qPrintable(arguments.front()),
                        qPrintable(runs::publicationStanding(*dm, r)), qPrintable(r.title),
                        qPrintable(r.code), qPrintable(r.scope), qPrintable(r.period),
                        qPrintable(digest));
        return 0;
    } catch (const sql::Error &e) {
        interaction.error(QStringLiteral("Erro na Base de Dados"), e.message());
        return 1;
    }
}

} // namespace

BatchCommand packageCommand()
{
    return {QStringLiteral("package"),
            QStringLiteral("todos os demonstrativos de cada escopo, em paralelo, com CSV/JSON e "
                           "conferências"),
            runs::packageUsage,
            runPackage,
            {}};
}

BatchCommand verifyCommand()
{
    return {QStringLiteral("verify"),
            QStringLiteral("diz se um PDF foi publicado pelo módulo, quando e por quem"),
            verifyUsage,
            runVerify,
            {}};
}

} // namespace tessela

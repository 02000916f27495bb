// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementscommand.h"

#include "availablestatements.h"
#include "batchanswers.h"
#include "batchcommand.h"
#include "datamodule.h"
#include "statementform.h"
#include "statementsbatch.h"
#include "termination.h"

#include <cstdio>

namespace tessela {

namespace {

// The Interaction from main is ignored. A BatchInteraction on stderr answers the statements'
// questions from --answer.
int runStatements(const BatchOptions &options, const QStringList &arguments, Interaction &)
{
    // The statements answer their questions from --answer; every message goes to stderr.
    runs::BatchInteraction interaction(stderr);
    QString error;
    std::optional<runs::StatementsBatchOptions> parsed
        = runs::parseStatementsArguments(arguments, interaction, &error);
    if (!parsed) {
        std::fprintf(stderr, "tessela-batch statements: %s\n\n%s", qPrintable(error),
                     qPrintable(runs::statementsUsage()));
        return 2;
    }
    // The user code and the reserved user come from outside the statements' own arguments.
    parsed->user = options.user;
    parsed->reservedUser = reservedUser();

    std::unique_ptr<Tdm> dm = openDataModule(options, interaction);
    if (!dm)
        return 1;
    // SIGTERM or SIGINT: the statement running stops at once, the others are not started.
    const termination::OnSignal stop([&dm](int) { cancelQueries(*dm); });
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    return runs::runStatementsBatch(*dm, registry, interaction, *parsed, stdout);
}

} // namespace

// Among these commands, only this one fills usageFor. For "statements … --help", all the remaining
// arguments reach statementsUsage, which can then show options for the named statements.
BatchCommand statementsCommand()
{
    return {QStringLiteral("statements"),
            QStringLiteral("emite os demonstrativos em PDF, sem janela"),
            [] { return runs::statementsUsage(); }, runStatements,
            [](const QStringList &arguments) {
                return runs::statementsUsage(arguments);
            }};
}

} // namespace tessela

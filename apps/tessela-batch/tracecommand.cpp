// SPDX-License-Identifier: GPL-3.0-or-later

#include "tracecommand.h"

#include "availablestatements.h"
#include "batchanswers.h"
#include "datamodule.h"
#include "statementform.h"
#include "termination.h"
#include "tracebatch.h"

#include <cstdio>

namespace tessela {

namespace {

// The Interaction from main is ignored. Answers come from --answer through a BatchInteraction on
// stderr.
int runTrace(const BatchOptions &options, const QStringList &arguments, Interaction &)
{
    // The statement answers its questions from --answer; every message goes to stderr.
    runs::BatchInteraction interaction(stderr);
    QString error;
    const std::optional<runs::TraceBatchOptions> parsed
        = runs::parseTraceArguments(arguments, interaction, &error);
    // Bad arguments return 2 before any database is opened.
    if (!parsed) {
        std::fprintf(stderr, "tessela-batch trace: %s\n\n%s", qPrintable(error),
                     qPrintable(runs::traceUsage()));
        return 2;
    }
    // Unlike statements and package, no user or reserved user is added to the parsed options.
    std::unique_ptr<Tdm> dm = openDataModule(options, interaction);
    if (!dm)
        return 1;
    // SIGTERM or SIGINT: the query running stops at once.
    const termination::OnSignal stop([&dm](int) { cancelQueries(*dm); });
    StatementRegistry registry;
    runs::registerAvailableStatements(registry);
    return runs::runTraceBatch(*dm, registry, interaction, *parsed, stdout);
}

} // namespace

BatchCommand traceCommand()
{
    // traceUsage is passed directly and usageFor is left empty, so --help ignores the other
    // arguments.
    return {QStringLiteral("trace"),
            QStringLiteral("abre os valores de uma linha de um demonstrativo nos seus registros"),
            runs::traceUsage,
            runTrace,
            {}};
}

} // namespace tessela

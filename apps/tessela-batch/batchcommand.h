// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tessela {

class Interaction;
class Tdm;

// The options every subcommand shares: where the suite's configuration is and who runs it.
struct BatchOptions
{
    QString ini;  // --ini: VELQ.INI or its folder; empty = the configuration folder rules
    QString user; // --user: the suite's user code
};

// One subcommand of tessela-batch: its name, a line for the general help, its own help text, and
// what it runs with the shared options and the arguments after its name. run returns the exit
// code (0 success, 1 failure, 2 bad arguments).
struct BatchCommand
{
    QString name;
    QString summary;
    std::function<QString()> usage;
    std::function<int(const BatchOptions &, const QStringList &, Interaction &)> run;
    // The help for the arguments given with --help (empty: usage), e.g. the options of the
    // statements named by --statement.
    std::function<QString(const QStringList &arguments)> usageFor;
};

// The subcommands, in the order the help lists them.
QList<BatchCommand> batchCommands();

// The folder that holds VELQ.INI for the options (with a trailing separator), or an empty text
// with the reason in *error.
QString configurationFolder(const BatchOptions &options, QString *error);

// Opens the data module on the exercise of the configuration; on failure tells the interaction
// what the user must see and returns null.
std::unique_ptr<Tdm> openDataModule(const BatchOptions &options, Interaction &interaction);

// Cancels what the data module's connections are running (from the signal watcher thread).
void cancelQueries(Tdm &dm);

// The always-allowed publisher: [TESSELA] USUARIO_RESERVADO of Tessela.ini beside the program,
// empty (no such user) unless configured.
QString reservedUser();

} // namespace tessela

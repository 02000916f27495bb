// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "opendata.h"
#include "statementrun.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessela::runs {

class BatchInteraction;

// The options several commands of tessela-batch take. Each is defined once, in
// batcharguments.cpp: its name, its value, its help in Portuguese and the check of its value.
enum class SharedOption {
    Scope,   // --scope consolidado|entidade:E|grupo:G
    From,    // --from DD/MM/AAAA
    To,      // --to DD/MM/AAAA
    Answer,  // --answer CHAVE=VALOR, repeatable
    Out,     // --out: the folder or file the command writes
    Formats, // --formats pdf,csv,json[,html]
};

// The scope of --scope, the code checked (digits, at most nine).
struct ScopeArgument
{
    ScopeKind kind = ScopeKind::Consolidado;
    QString code; // the entity's or group's number as given
    bool given = false;
};

// One option of a command's command line, shared or its own.
struct BatchOption
{
    QString name;      // without the dashes
    QString valueName; // empty for a switch
    QString help;      // Portuguese; lines after the first are indented under it
};

// The command line of one tessela-batch command over QCommandLineParser: the shared options it
// takes (with, where a command says it, its own help for one) and its own options. parse() reads
// the arguments and checks every shared value; a refusal is one Portuguese line.
class BatchArguments
{
public:
    struct Shared
    {
        SharedOption option;
        QString help = {};      // empty: the shared help
        QString valueName = {}; // empty: the shared one
    };
    BatchArguments(const QList<Shared> &shared, const QList<BatchOption> &own);

    // False with *error for an unknown option, an option without its value, an argument that is
    // no option, or a shared value that does not pass its check. Answers go into `answers` when
    // given (an unknown key or value refused there), else they are kept for answerPairs().
    bool parse(const QStringList &arguments, QString *error, BatchInteraction *answers = nullptr);

    bool isSet(const QString &name) const;
    QString value(const QString &name) const; // the last one given
    QStringList values(const QString &name) const;

    const ScopeArgument &scope() const { return m_scope; }
    QString from() const; // "dd/mm/yyyy" as given, a date that exists; empty when not given
    QString to() const;
    QStringList answerPairs() const; // "KEY=VALUE" as given, in order
    QString out() const;
    const OutputFormats &formats() const { return m_formats; }
    // A scope or dates were given: the user's filter instead of the closing's.
    bool userFilter() const;

    // The options' help lines: the command's own, then the shared ones, each cut to the width.
    QString optionsHelp() const;

private:
    bool takes(SharedOption option) const;
    QString culprit(const QStringList &arguments) const;

    QCommandLineParser m_parser;
    QList<BatchOption> m_options; // every option, for the help
    QList<SharedOption> m_shared;
    ScopeArgument m_scope;
    OutputFormats m_formats;
};

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#include "batcharguments.h"

#include "availablestatements.h"
#include "batchanswers.h"
#include "codes.h"
#include "dates.h"
#include "statementdescriptor.h"

namespace tessela::runs {

namespace {

// The one definition of each shared option.
BatchOption sharedOption(SharedOption option)
{
    // Each case yields the name without dashes, the value name and the help. Every enumerator has
    // a case, so the final return is reached only for a value outside the enum.
    switch (option) {
    case SharedOption::Scope:
        // Help texts use '\n' for forced breaks; optionsHelp() splits on them and then wraps each
        // piece to the column width.
        return {QStringLiteral("scope"), QStringLiteral("ESCOPO"),
                QStringLiteral("consolidado (padrão), entidade:E (uma entidade) ou grupo:G (um "
                               "grupo de\nentidades); E e G só com dígitos")};
    case SharedOption::From:
        return {QStringLiteral("from"), QStringLiteral("DD/MM/AAAA"),
                QStringLiteral("o início do período (padrão: 01/01 do exercício)")};
    case SharedOption::To:
        return {QStringLiteral("to"), QStringLiteral("DD/MM/AAAA"),
                QStringLiteral("o fim do período (padrão: 31/12 do exercício)")};
    case SharedOption::Answer: {
        // The --answer help is built on each call from the run keys and the statement catalog, so
        // it always lists the keys that setAnswer() knows.
        QString help = QStringLiteral(
            "a resposta a uma pergunta ou opção dos demonstrativos (uma por --answer); as "
            "chaves\n(as de cada demonstrativo: statements --statement N --help):");
        for (const AnswerKey &k : answerKeys())
            help += QStringLiteral("\n%1=%2 (padrão: %3)\n  %4")
                        .arg(k.key, k.values.join(QLatin1Char('|')), k.defaultValue, k.description);
        // Deduplicates the same way keysHelp() does: a key declared by several statements appears
        // once, with the first declarer's values. A free-text option shows TEXTO as its value and
        // a fixed wording as its default.
        QStringList seen;
        for (const StatementDescriptor &d : statementCatalog().entries())
            for (const StatementOption &o : d.allOptions()) {
                if (seen.contains(o.key))
                    continue;
                seen.append(o.key);
                help += QStringLiteral("\n%1=%2 (padrão: %3)\n  %4")
                            .arg(o.key,
                                 o.choices.isEmpty() ? QStringLiteral("TEXTO") : o.valuesText(),
                                 o.choices.isEmpty() ? QStringLiteral("o título do demonstrativo")
                                                     : o.defaultValue,
                                 o.description);
            }
        return {QStringLiteral("answer"), QStringLiteral("CHAVE=VALOR"), help};
    }
    case SharedOption::Out:
        return {QStringLiteral("out"), QStringLiteral("DIR"),
                QStringLiteral("a pasta onde gravar (criada quando não existe)")};
    case SharedOption::Formats:
        return {QStringLiteral("formats"), QStringLiteral("LISTA"),
                QStringLiteral("os arquivos de cada demonstrativo: pdf, csv (UTF-8 com BOM, ';' "
                               "entre os campos,\nvírgula decimal) e json (valores tipados, "
                               "escopo, período, linhas na ordem\nimpressa); padrão: pdf")};
    }
    return {};
}

// Gives the bare option name: drops one or two leading dashes and everything from the first '='.
// So "--scope=grupo:1" becomes "scope" and "-x" becomes "x".
QString dashed(const QString &argument)
{
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
        .section(QLatin1Char('='), 0, 0);
}

// A help line cut at spaces to `width` characters; the pieces after the first keep its indent.
QStringList wrapped(const QString &line, qsizetype width)
{
    // Counts the leading spaces, so every piece after the first gets the same indent as the line.
    qsizetype lead = 0;
    while (lead < line.size() && line[lead] == QLatin1Char(' '))
        ++lead;
    const QString indent(lead, QLatin1Char(' '));
    QStringList out;
    QString current;
    // Splitting with SkipEmptyParts folds runs of inner spaces into one.
    for (const QString &word : line.mid(lead).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A piece is closed when indent + piece + a space + the next word would pass the width.
        // With width 72, indent 2, a 65-character piece and a 6-character word, 2+65+1+6 = 74 >
        // 72, so the word starts a new piece. A single word longer than the width still gets a
        // piece of its own, uncut.
        if (!current.isEmpty() && lead + current.size() + 1 + word.size() > width) {
            out << indent + current;
            current.clear();
        }
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last piece is always added, so even an empty line yields one piece. optionsHelp() relies
    // on this when it reads lines.front().
    out << indent + current;
    return out;
}

} // namespace

BatchArguments::BatchArguments(const QList<Shared> &shared, const QList<BatchOption> &own)
{
    // "-x" is the option x, never the letters x, y …: every option here has a long name.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_options = own; // the command's own options first in the help, then the shared ones
    for (const Shared &s : shared) {
        // A command's own help or value name replaces the shared one only when non-empty. The name
        // itself is never replaced, so parse() and the accessors can look a shared option up by
        // its fixed name.
        BatchOption o = sharedOption(s.option);
        if (!s.help.isEmpty())
            o.help = s.help;
        if (!s.valueName.isEmpty())
            o.valueName = s.valueName;
        // Records which shared options this command takes. takes() reads this list, and the
        // accessors return empty for a shared option the command does not take.
        m_shared.append(s.option);
        m_options.append(o);
    }
    // Options are registered only after both lists are complete. The parser declares no positional
    // arguments, and parse() refuses any it finds.
    for (const BatchOption &o : std::as_const(m_options))
        m_parser.addOption(QCommandLineOption(o.name, o.help, o.valueName));
}

bool BatchArguments::takes(SharedOption option) const
{
    // A plain list lookup; the list holds a shared option once per entry the command passed in.
    return m_shared.contains(option);
}

QString BatchArguments::culprit(const QStringList &arguments) const
{
    // The first guess is the first dashed argument whose bare name the parser reported as unknown.
    // Names are compared through dashed() because the parser reports them without dashes or
    // values.
    const QStringList unknown = m_parser.unknownOptionNames();
    for (const QString &a : arguments)
        if (a.startsWith(QLatin1Char('-')) && unknown.contains(dashed(a)))
            return a;
    // A switch given a value ("--all=x"); else an option without its value, always the last.
    for (const QString &a : arguments)
        for (const BatchOption &o : m_options)
            if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))
                && o.valueName.isEmpty() && dashed(a) == o.name)
                return a;
    // With no unknown name and no switch given a value, the last argument is named, e.g. a
    // trailing "--out" with nothing after it. An empty argument list names nothing.
    return arguments.isEmpty() ? QString() : arguments.last();
}

bool BatchArguments::parse(const QStringList &arguments, QString *error, BatchInteraction *answers)
{
    // Sets *error only when given, and always returns false.
    const auto bad = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // QCommandLineParser expects the program name as the first element, so a fixed one is put in
    // front. A failed parse is named through culprit().
    if (!m_parser.parse(QStringList{QStringLiteral("tessela-batch")} + arguments))
        return bad(QStringLiteral("argumento desconhecido ou sem valor: ") + culprit(arguments));
    // Positional arguments are refused; only the first one is reported.
    if (const QStringList loose = m_parser.positionalArguments(); !loose.isEmpty())
        return bad(QStringLiteral("argumento desconhecido ou sem valor: ") + loose.front());

    // The scope is read only for commands that take it, and only the last --scope given counts.
    if (takes(SharedOption::Scope) && isSet(QStringLiteral("scope"))) {
        const QString scope = value(QStringLiteral("scope"));
        m_scope.given = true;
        // "entidade:12" gives Entidade with code "12", and "grupo:7" gives Grupo with code "7".
        // Anything other than these prefixes or the exact word "consolidado" is refused.
        const bool entity = scope.startsWith(QLatin1String("entidade:"));
        if (scope == QLatin1String("consolidado")) {
            m_scope.kind = ScopeKind::Consolidado;
        } else if (entity || scope.startsWith(QLatin1String("grupo:"))) {
            m_scope.kind = entity ? ScopeKind::Entidade : ScopeKind::Grupo;
            m_scope.code = scope.section(QLatin1Char(':'), 1);
            // isCode() decides whether the code is valid, and the message names whether an entity
            // or a group code was wrong.
            if (!isCode(m_scope.code))
                return bad((entity ? QStringLiteral("código de entidade inválido (só dígitos): ")
                                   : QStringLiteral("código de grupo inválido (só dígitos): "))
                           + m_scope.code);
        } else {
            return bad(QStringLiteral("--scope espera consolidado, entidade:E ou grupo:G: ")
                       + scope);
        }
    }
    // Each of --from and --to, when given, must parse as a real DD/MM/AAAA date; the message
    // quotes the value as typed.
    for (const QString &name : {QStringLiteral("from"), QStringLiteral("to")})
        if (isSet(name) && !parseDisplayDate(value(name)).isValid())
            return bad(QStringLiteral("data inexistente ou fora do formato DD/MM/AAAA: ")
                       + value(name));
    // The order is checked only when both dates are present, through from() and to(), which are
    // empty for a command that does not take the option. Equal dates pass.
    if (!from().isEmpty() && !to().isEmpty() && parseDisplayDate(to()) < parseDisplayDate(from()))
        return bad(QStringLiteral("--to anterior a --from"));
    // Pairs are applied in command-line order and the first refusal stops. Pairs before it are
    // already stored in `answers`.
    if (answers) {
        for (const QString &pair : answerPairs()) {
            QString why;
            if (!answers->parseAnswer(pair, &why))
                return bad(why);
        }
    }
    // Formats are read only when taken and given; otherwise m_formats keeps its
    // default-constructed value.
    if (takes(SharedOption::Formats) && isSet(QStringLiteral("formats"))) {
        QString why;
        const std::optional<OutputFormats> formats
            = parseOutputFormats(value(QStringLiteral("formats")), &why);
        if (!formats)
            return bad(why);
        m_formats = *formats;
    }
    return true;
}

bool BatchArguments::isSet(const QString &name) const
{
    return m_parser.isSet(name);
}

QString BatchArguments::value(const QString &name) const
{
    const QStringList all = m_parser.values(name);
    // When an option is repeated, the last value wins; an option never given yields an empty
    // string.
    return all.isEmpty() ? QString() : all.last();
}

QStringList BatchArguments::values(const QString &name) const
{
    return m_parser.values(name);
}

QString BatchArguments::from() const
{
    // Empty for a command that does not take --from, even if the parser holds a value.
    return takes(SharedOption::From) ? value(QStringLiteral("from")) : QString();
}

QString BatchArguments::to() const
{
    return takes(SharedOption::To) ? value(QStringLiteral("to")) : QString();
}

QStringList BatchArguments::answerPairs() const
{
    // Only this accessor keeps every value, because --answer is repeatable.
    return takes(SharedOption::Answer) ? values(QStringLiteral("answer")) : QStringList();
}

QString BatchArguments::out() const
{
    return takes(SharedOption::Out) ? value(QStringLiteral("out")) : QString();
}

bool BatchArguments::userFilter() const
{
    // A --scope given as "consolidado" still counts as the user's filter, as does either date
    // alone.
    return m_scope.given || !from().isEmpty() || !to().isEmpty();
}

QString BatchArguments::optionsHelp() const
{
    constexpr qsizetype Column = 24; // where the help starts
    constexpr qsizetype Width = 96;  // the longest line
    // The indent that continuation lines and long heads use to reach the help column.
    const QString indent(Column, QLatin1Char(' '));
    QString text;
    for (const BatchOption &o : m_options) {
        // The head is "  --name VALUE". "  --scope ESCOPO" has 16 characters, so it is padded to
        // 24 and the help starts on the same line. A head of 24 or more characters ends its line,
        // and the help starts on the next line at column 24.
        QString head = QStringLiteral("  --") + o.name;
        if (!o.valueName.isEmpty())
            head += QLatin1Char(' ') + o.valueName;
        QStringList lines;
        // Each forced line is wrapped to 72 columns (96 minus 24); pieces keep the leading spaces
        // of the line they came from.
        for (const QString &line : o.help.split(QLatin1Char('\n')))
            lines << wrapped(line, Width - Column);
        text += head.size() < Column ? head.leftJustified(Column) : head + u'\n' + indent;
        // front() always exists, because split() returns at least one element and wrapped() at
        // least one piece.
        text += lines.front() + u'\n';
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += indent + lines[i] + u'\n';
    }
    return text;
}

} // namespace tessela::runs

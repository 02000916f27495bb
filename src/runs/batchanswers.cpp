// SPDX-License-Identifier: GPL-3.0-or-later

#include "batchanswers.h"

#include "availablestatements.h"
#include "statementdescriptor.h"

#include <optional>

namespace tessela::runs {

namespace {

// Builds one help row: the key padded to 15 columns, one space, the description, then the accepted
// values and the default in parentheses. An empty default is printed as the proposed-text wording
// instead, which is how free-text options show their default.
QString keyLine(const QString &key, const QString &description, const QString &values,
                const QString &defaultValue)
{
    return QStringLiteral("  %1 %2 (%3; padrão: %4)\n")
        .arg(key.leftJustified(15), description, values,
             defaultValue.isEmpty() ? QStringLiteral("o texto proposto") : defaultValue);
}

// Looks up a run key by an exact, case-sensitive match. It returns a pointer into the static list
// from answerKeys(), which lives as long as the program, or null when the key is a statement
// option or unknown.
const AnswerKey *runKey(const QString &key)
{
    for (const AnswerKey &k : answerKeys())
        if (k.key == key)
            return &k;
    return nullptr;
}

} // namespace

const QList<AnswerKey> &answerKeys()
{
    // A function-local static, built on the first call; its order is the order keysHelp() and the
    // --answer help list the keys. Each of the four entries defaults to "nao" and lists "sim"
    // first, so message() turns a "sim" answer into Yes.
    static const QList<AnswerKey> keys{
        {QStringLiteral("assinaturas"),
         QStringLiteral(
             "definir as assinaturas agora (sim interrompe: defina-as na janela Assinaturas)"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("descartar_ajustes"),
         QStringLiteral("restos --apurar: descartar as retiradas da inscrição feitas à mão desde a "
                        "última apuração"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("substituir_publicacao"),
         QStringLiteral("--publish: publicar no Portal da Transparência também o demonstrativo de "
                        "um escopo que não é o da finalização do diário, no lugar do que lá está"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
        {QStringLiteral("data_diario"),
         QStringLiteral("imprimir a data de finalização do diário"),
         QStringLiteral("nao"),
         {QStringLiteral("sim"), QStringLiteral("nao")}},
    };
    return keys;
}

QString BatchInteraction::keysHelp()
{
    QString text;
    // Run keys come first, their accepted values joined with '|'.
    for (const AnswerKey &k : answerKeys())
        text += keyLine(k.key, k.description, k.values.join(QLatin1Char('|')), k.defaultValue);
    // Each statement option once, with the statements that declare it.
    QList<QString> seen;
    // The outer pass finds each option key in catalog order. The inner pass collects the entry
    // number of every statement that declares the same key. So a key declared by statements 3 and
    // 7 prints once, followed by "[demonstrativos 3,7]".
    for (const StatementDescriptor &d : statementCatalog().entries())
        for (const StatementOption &o : d.allOptions()) {
            // A key already printed under an earlier statement is skipped, so the description,
            // values and default shown are those of the first statement that declares it.
            if (seen.contains(o.key))
                continue;
            seen.append(o.key);
            QStringList entries;
            for (const StatementDescriptor &other : statementCatalog().entries())
                for (const StatementOption &same : other.allOptions())
                    if (same.key == o.key)
                        entries.append(QString::number(other.entry));
            // A free-text option (no choices) gets an empty default here, so keyLine prints the
            // proposed-text wording rather than the option's own default.
            text += keyLine(o.key,
                            o.description + QStringLiteral(" [demonstrativos ")
                                + entries.join(QLatin1Char(',')) + QLatin1Char(']'),
                            o.valuesText(), o.choices.isEmpty() ? QString() : o.defaultValue);
        }
    return text;
}

QString BatchInteraction::optionsHelp(const StatementDescriptor &statement)
{
    // The list is fetched once, so the empty test and the loop see the same options.
    const QList<StatementOption> options = statement.allOptions();
    if (options.isEmpty())
        return QStringLiteral("  sem opções\n");
    QString text;
    for (const StatementOption &o : options)
        text += keyLine(o.key, o.description, o.valuesText(), o.defaultValue);
    return text;
}

bool BatchInteraction::setAnswer(const QString &key, const QString &value, QString *error)
{
    // Keys are matched lower-cased, so "Assinaturas=sim" reaches the run key. The stored key is
    // the lower-cased form, and answer() must be asked with that form because it does not
    // lower-case.
    const QString k = key.toLower();
    // Fills *error only when the caller passed one, and always yields false, so each refusal path
    // is a single return.
    auto refuse = [&](const QString &values) {
        if (error)
            *error
                = QStringLiteral("valor inválido para %1: %2 (aceitos: %3)").arg(k, value, values);
        return false;
    };
    // Run keys win over a statement option of the same name. Their value is lower-cased before the
    // membership test, so "SIM" is stored as "sim".
    if (const AnswerKey *run = runKey(k)) {
        const QString v = value.toLower();
        if (!run->values.contains(v))
            return refuse(run->values.join(QLatin1Char('|')));
        m_answers[k] = v;
        return true;
    }
    // A statement's option: accepted when a statement that declares it accepts the value.
    std::optional<QString> accepted; // the values of the first statement that declares it
    // Every declaring statement is tried in catalog order, and the value is stored as soon as one
    // accepts it. A value the first declarer refuses but a later one accepts still succeeds.
    for (const StatementDescriptor &d : statementCatalog().entries())
        for (const StatementOption &o : d.allOptions()) {
            if (o.key != k)
                continue;
            // Records the first declarer's values. It also marks that the key exists, which lets
            // the end of the method tell an invalid value apart from an unknown key.
            if (!accepted)
                accepted = o.valuesText();
            // Options with choices compare lower-cased; free-text options keep the value exactly
            // as typed.
            const QString v = o.choices.isEmpty() ? value : value.toLower();
            if (o.accepts(v)) {
                m_answers[k] = v;
                return true;
            }
        }
    // A known option whose value no declarer accepted is refused, quoting only the first
    // declarer's accepted values.
    if (accepted)
        return refuse(*accepted);
    // The unknown key is quoted with the case it was passed in, not the lower-cased form.
    if (error)
        *error = QStringLiteral("chave de resposta desconhecida: ") + key;
    return false;
}

bool BatchInteraction::parseAnswer(const QString &pair, QString *error)
{
    // Splits at the first '=', so "titulo=a=b" gives key "titulo" and value "a=b".
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    // A missing '=' gives -1 and an empty key ("=sim") gives 0; both are refused here.
    if (eq <= 0) {
        if (error)
            *error = QStringLiteral("--answer espera CHAVE=VALOR: ") + pair;
        return false;
    }
    // Both halves are trimmed, so "assinaturas = sim" is accepted. An empty value ("chave=") still
    // reaches setAnswer, which refuses it unless some option accepts it.
    return setAnswer(pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed(), error);
}

QString BatchInteraction::answer(const QString &key) const
{
    // A given answer wins. Without one, only run keys have a default; a statement option key that
    // was not given yields an empty string.
    if (m_answers.contains(key))
        return m_answers.value(key);
    const AnswerKey *k = runKey(key);
    return k ? k->defaultValue : QString();
}

void BatchInteraction::write(const QString &kind, const QString &title, const QString &text,
                             const QString &answer)
{
    // The line has the form "[kind] title: text". Newlines in the text become " / ", so each
    // message takes one output line. The copy is needed because replace() changes the string in
    // place.
    QString line = QLatin1Char('[') + kind + QStringLiteral("] ") + title.trimmed()
                   + QStringLiteral(": ")
                   + QString(text).replace(QLatin1Char('\n'), QLatin1String(" / "));
    // The answer part is left off when empty.
    if (!answer.isEmpty())
        line += QStringLiteral(" -> ") + answer;
    // Written as UTF-8 and flushed after every line, so the stream holds each message as soon as
    // it is written.
    std::fprintf(m_out, "%s\n", line.toUtf8().constData());
    std::fflush(m_out);
}

DialogButton BatchInteraction::message(const MessageRequest &request)
{
    // Picks the button: the request's default when one is set, else Ok when no buttons are listed,
    // else the first listed button.
    DialogButton button = request.defaultButton != DialogButton::None ? request.defaultButton
                          : request.buttons.isEmpty()                 ? DialogButton::Ok
                                                                      : request.buttons.first();
    // Keyed answers apply only to a question that offers both Yes and No.
    const bool yesNo
        = request.buttons.contains(DialogButton::Yes) && request.buttons.contains(DialogButton::No);
    // The "publicar" question is answered by setPublish(), not by an --answer pair. Other keyed
    // questions are answered from run keys only: Yes when the answer equals the key's first
    // accepted value. A key that is not a run key keeps the default button.
    if (yesNo && request.key == QLatin1String("publicar")) {
        button = m_publish ? DialogButton::Yes : DialogButton::No;
    } else if (yesNo && !request.key.isEmpty()) {
        // The first accepted value of a run key answers Yes ("sim").
        if (const AnswerKey *k = runKey(request.key))
            button = answer(k->key) == k->values.value(0) ? DialogButton::Yes : DialogButton::No;
    }
    // Uses the request's own label for the chosen button, else the button's generic name.
    const QString shown = request.labels.value(button, dialogButtonName(button));
    // The chosen answer is printed only when there was a choice (more than one button); a lone
    // button is logged without "->".
    write(messageIconName(request.icon), request.title, request.text,
          request.buttons.size() > 1 ? shown : QString());
    return button;
}

std::optional<QString> BatchInteraction::input(const QString &title, const QString &prompt,
                                               const QString &defaultText)
{
    // Logs the prompt together with its default and returns that default, so an input is never
    // cancelled.
    write(QStringLiteral("input"), title, prompt, defaultText);
    return defaultText;
}

QString BatchInteraction::openFile(const FileRequest &request)
{
    // Logs the file filter as the text and returns an empty path, which callers receive as a
    // cancelled dialog.
    write(QStringLiteral("open"), request.title, request.filter, QStringLiteral("cancelado"));
    return {};
}

QString BatchInteraction::saveFile(const FileRequest &request)
{
    // Same as openFile: logged as cancelled, with an empty path returned.
    write(QStringLiteral("save"), request.title, request.filter, QStringLiteral("cancelado"));
    return {};
}

int BatchInteraction::chooseRow(const ListRequest &request)
{
    // Logs the list's title with no text and returns -1 as the no-row choice.
    write(QStringLiteral("list"), request.title, QString(), QStringLiteral("cancelado"));
    return -1;
}

} // namespace tessela::runs

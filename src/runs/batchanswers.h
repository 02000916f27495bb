// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "interaction.h"

#include <QMap>
#include <QString>

#include <cstdio>

namespace tessela {

struct StatementDescriptor;

namespace runs {

// A question a run may ask besides the statements' declared options, answered without a display
// from KEY=VALUE pairs by its key (MessageRequest::key), never by its words.
struct AnswerKey
{
    QString key;          // "assinaturas"
    QString description;  // for the help
    QString defaultValue; // used when the key is not given
    QStringList values;   // accepted values; the first answers Yes
};

// The run's own keys (signatures, the place-and-date line, the restos computation), in the order
// the help lists them.
const QList<AnswerKey> &answerKeys();

// An Interaction for batch runs: every message is written to a stream ("[icon] title: text ->
// answer"); a question is answered by its key from the answers given (or its default button);
// inputs take their default; file and list choices are cancelled. The statements' options are
// not asked through it: the run takes them from answers().
class BatchInteraction : public Interaction
{
public:
    explicit BatchInteraction(std::FILE *out = stderr)
        : m_out(out)
    {}

    // Sets an answer; false (with *error) for a key neither the run nor any statement knows, or a
    // value it does not accept.
    bool setAnswer(const QString &key, const QString &value, QString *error = nullptr);
    // "KEY=VALUE".
    bool parseAnswer(const QString &pair, QString *error = nullptr);
    // The answer of a key: the one given, else the run key's default.
    QString answer(const QString &key) const;
    // The answers given, for the statements' options.
    const QMap<QString, QString> &answers() const { return m_answers; }

    // Whether "PUBLICAR WEB ?" is answered Yes.
    void setPublish(bool publish) { m_publish = publish; }

    DialogButton message(const MessageRequest &request) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &defaultText) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    int chooseRow(const ListRequest &request) override;

    // The help text of the run's keys and of every statement's options.
    static QString keysHelp();
    // The help text of one statement's options ("sem opções" when it declares none).
    static QString optionsHelp(const StatementDescriptor &statement);

private:
    void write(const QString &kind, const QString &title, const QString &text,
               const QString &answer);

    std::FILE *m_out;
    QMap<QString, QString> m_answers;
    bool m_publish = false;
};

} // namespace runs
} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "interaction.h"

#include <QMap>
#include <QString>

#include <cstdio>

namespace tessela::runs {

// The questions a statement run may ask, answered without a display from KEY=VALUE pairs. Each
// key names one question by its box title; a question without a key gets its default button.
struct AnswerKey
{
    QString key;           // "previsao"
    QString titleContains; // matched without regard to case in the box title, else its text
                           // (inputs: title and prompt)
    QString description;   // for the help
    QString defaultValue;  // used when the key is not given
    QStringList values;    // accepted values; empty = any text (inputs)
};

// The documented keys, in the order the help lists them.
const QList<AnswerKey> &answerKeys();

// An Interaction for batch runs: every message is written to a stream ("[icon] title: text ->
// answer"), questions are answered from the keys (or their defaults), inputs take the key's text
// or their default, file and list choices are cancelled.
class BatchInteraction : public Interaction
{
public:
    explicit BatchInteraction(std::FILE *out = stderr)
        : m_out(out)
    {}

    // Sets an answer; false (with *error) for an unknown key or a value it does not accept.
    bool setAnswer(const QString &key, const QString &value, QString *error = nullptr);
    // "KEY=VALUE".
    bool parseAnswer(const QString &pair, QString *error = nullptr);
    QString answer(const QString &key) const;

    // Whether "PUBLICAR WEB ?" is answered Yes.
    void setPublish(bool publish) { m_publish = publish; }

    DialogButton message(const MessageRequest &request) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &defaultText) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    int chooseRow(const ListRequest &request) override;

    // The help text of the keys.
    static QString keysHelp();

private:
    void write(const QString &kind, const QString &title, const QString &text,
               const QString &answer);
    const AnswerKey *keyFor(const QString &title) const;

    std::FILE *m_out;
    QMap<QString, QString> m_answers;
    bool m_publish = false;
};

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "interaction.h"

#include <QList>

#include <deque>
#include <stdexcept>

namespace tessela {

// Thrown by ScriptedInteraction when a dialog appears that the script did not expect (or not
// with that title, text or buttons). Distinct from every error of the program, so a test sees it
// even where the code under test catches its own errors.
class UnexpectedDialog : public std::logic_error
{
public:
    explicit UnexpectedDialog(const QString &what);
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

enum class DialogKind { Message, Input, OpenFile, SaveFile, ChooseRow };

// One dialog as it was shown, with the answer the script gave.
struct ShownDialog
{
    DialogKind kind = DialogKind::Message;
    MessageIcon icon = MessageIcon::None;
    QString title;
    QString text; // message text, input prompt, file filter, or list rows joined by '\n'
    QList<DialogButton> buttons;
    DialogButton defaultButton = DialogButton::None;
    DialogButton escapeButton = DialogButton::None; // what closing the box gives
    QString key;                                    // the question's stable name, if any
    QMap<DialogButton, QString> labels;
    QString defaultText; // input default or proposed file name
    QString folder;      // where a file dialog starts
    QString answer;      // button name, typed text, path or row number
};

// An Interaction for tests and headless runs: answers dialogs in the order they were scripted,
// records every dialog shown, and throws UnexpectedDialog when one appears out of script.
// verify() at the end of a test tells which scripted dialogs never appeared.
class ScriptedInteraction : public Interaction
{
public:
    // Expect a message box with this title (and text, when not empty); answer with the button,
    // or with None: the box closed without pressing any.
    ScriptedInteraction &expectMessage(const QString &title, DialogButton answer = DialogButton::Ok,
                                       const QString &text = {});
    ScriptedInteraction &expectInput(const QString &title, std::optional<QString> answer);
    // readOnly: the dialog's "Somente leitura" box ticked (when the caller offers it).
    ScriptedInteraction &expectOpenFile(const QString &title, const QString &answer,
                                        bool readOnly = false);
    ScriptedInteraction &expectSaveFile(const QString &title, const QString &answer);
    ScriptedInteraction &expectChooseRow(const QString &title, int answer);

    const QList<ShownDialog> &shown() const { return m_shown; }
    int pending() const { return int(m_script.size()); }
    // Empty when every scripted dialog appeared and none out of script did; otherwise a
    // description of each fault, for QVERIFY2.
    QString verify() const;

    DialogButton message(const MessageRequest &request) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &defaultText) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    int chooseRow(const ListRequest &request) override;

private:
    struct Expected
    {
        DialogKind kind;
        QString title;
        QString text;
        DialogButton button = DialogButton::None;
        std::optional<QString> answer;
        int row = -1;
        bool readOnly = false;
    };

    Expected take(ShownDialog shown);
    QString fileChoice(DialogKind kind, const FileRequest &request);
    [[noreturn]] void fail(const QString &what);

    std::deque<Expected> m_script;
    QList<ShownDialog> m_shown;
    QStringList m_failures;
};

} // namespace tessela

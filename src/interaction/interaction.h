// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessela {

enum class MessageIcon { None, Information, Warning, Error, Question };

enum class DialogButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// The button sets the forms use.
namespace Buttons {
inline const QList<DialogButton> Ok{DialogButton::Ok};
inline const QList<DialogButton> YesNo{DialogButton::Yes, DialogButton::No};
inline const QList<DialogButton> YesNoCancel{DialogButton::Yes, DialogButton::No,
                                             DialogButton::Cancel};
inline const QList<DialogButton> OkCancel{DialogButton::Ok, DialogButton::Cancel};
} // namespace Buttons

// A message box: icon, exact title and text, buttons in order, the default button (None: the
// first), and buttons shown under other captions (Yes as "&Inicial", No as "&Atualizada").
struct MessageRequest
{
    MessageIcon icon = MessageIcon::Information;
    QString title;
    QString text;
    QList<DialogButton> buttons = Buttons::Ok;
    DialogButton defaultButton = DialogButton::None;
    QMap<DialogButton, QString> labels;
    // The button Esc (closing the box) gives; None: Cancel when shown, else the toolkit's rule.
    DialogButton escapeButton = DialogButton::None;
    // The stable name of the question ("assinaturas", "previsao"): what an interaction without a
    // person (the batch) answers it by. Empty for a plain message.
    QString key;
};

// A box with an OK button alone.
MessageRequest messageBox(MessageIcon icon, const QString &title, const QString &text);

// An open or save file choice. filter in the form "Vestrani Relatorio|*.RTM|Todos|*.*" or
// Qt's "Relatórios (*.RTM);;Todos (*)".
struct FileRequest
{
    QString title;
    QString folder;
    QString proposedName;
    QString filter;
    // Save: the caller asks before replacing an existing file, so the dialog does not ask too.
    bool callerConfirmsOverwrite = false;
    // Open: when set, the dialog offers "Somente leitura" and says here whether it was ticked.
    bool *readOnly = nullptr;
};

// Choosing one row of a list (pickers).
struct ListRequest
{
    QString title;
    QStringList headers;
    QList<QStringList> rows;
    int current = 0;
};

// Every message box, question, input box, file choice and list choice of the program goes
// through this interface: the Qt implementation shows real dialogs; the scripted one answers
// from a queue and records what was shown.
class Interaction
{
public:
    virtual ~Interaction() = default;

    // The button pressed.
    virtual DialogButton message(const MessageRequest &request) = 0;
    // The text typed, or nullopt when cancelled.
    virtual std::optional<QString> input(const QString &title, const QString &prompt,
                                         const QString &defaultText)
        = 0;
    // The chosen path, empty when cancelled.
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;
    // The chosen row, -1 when cancelled.
    virtual int chooseRow(const ListRequest &request) = 0;

    // Shorthands with an OK button.
    void information(const QString &title, const QString &text);
    void warning(const QString &title, const QString &text);
    void error(const QString &title, const QString &text);
    // A question (question icon).
    DialogButton question(const QString &title, const QString &text,
                          const QList<DialogButton> &buttons = Buttons::YesNo,
                          DialogButton defaultButton = DialogButton::None,
                          const QMap<DialogButton, QString> &labels = {});
};

QString dialogButtonName(DialogButton button);
QString messageIconName(MessageIcon icon);
// "Desc|*.a;*.b|Desc2|*.c" -> "Desc (*.a *.b);;Desc2 (*.c)"; a Qt filter is returned as it is.
QString qtFileFilter(const QString &filter);

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "scriptedinteraction.h"

namespace tessela {

namespace {

QString kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message:
        return QStringLiteral("message");
    case DialogKind::Input:
        return QStringLiteral("input box");
    case DialogKind::OpenFile:
        return QStringLiteral("open-file dialog");
    case DialogKind::SaveFile:
        return QStringLiteral("save-file dialog");
    case DialogKind::ChooseRow:
        return QStringLiteral("list choice");
    }
    return {};
}

QString describe(const ShownDialog &d)
{
    // Used in fault texts, e.g. message "Aviso": "Confirma?".
    return QStringLiteral("%1 \"%2\": \"%3\"").arg(kindName(d.kind), d.title, d.text);
}

} // namespace

UnexpectedDialog::UnexpectedDialog(const QString &what)
    : std::logic_error(what.toStdString())
    , m_description(what)
{}

ScriptedInteraction &ScriptedInteraction::expectMessage(const QString &title, DialogButton answer,
                                                        const QString &text)
{
    // Each expectation goes to the back of the queue, so the order of the expect calls is the
    // order the dialogs must appear in.
    m_script.push_back({DialogKind::Message, title, text, answer, std::nullopt, -1});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::expectInput(const QString &title,
                                                      std::optional<QString> answer)
{
    // An answer of nullopt scripts a cancelled input.
    m_script.push_back({DialogKind::Input, title, {}, DialogButton::None, std::move(answer), -1});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::expectOpenFile(const QString &title,
                                                         const QString &answer, bool readOnly)
{
    // readOnly is the seventh field; every other expectation leaves it false.
    m_script.push_back({DialogKind::OpenFile, title, {}, DialogButton::None, answer, -1, readOnly});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::expectSaveFile(const QString &title,
                                                         const QString &answer)
{
    m_script.push_back({DialogKind::SaveFile, title, {}, DialogButton::None, answer, -1});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::expectChooseRow(const QString &title, int answer)
{
    // The row is checked against the list only when the list is shown, in chooseRow().
    m_script.push_back(
        {DialogKind::ChooseRow, title, {}, DialogButton::None, std::nullopt, answer});
    return *this;
}

void ScriptedInteraction::fail(const QString &what)
{
    // Recorded before throwing, so verify() reports it even if the code under test catches the
    // exception.
    m_failures << what;
    throw UnexpectedDialog(what);
}

ScriptedInteraction::Expected ScriptedInteraction::take(ShownDialog shown)
{
    // Recorded before matching, so shown() also lists the dialog that failed.
    m_shown << shown;
    if (m_script.empty())
        fail(QStringLiteral("Unexpected %1").arg(describe(shown)));
    Expected e = m_script.front();
    // Kind and title must match exactly; the text is compared only when the script gave one.
    if (e.kind != shown.kind || e.title != shown.title
        || (!e.text.isEmpty() && e.text != shown.text))
        fail(QStringLiteral("Expected %1 \"%2\"%3, got %4")
                 .arg(kindName(e.kind), e.title,
                      e.text.isEmpty() ? QString() : QStringLiteral(": \"%1\"").arg(e.text),
                      describe(shown)));
    // Reached only on a match: after a mismatch the expectation stays at the front, and verify()
    // also reports it as never appeared.
    m_script.pop_front();
    return e;
}

QString ScriptedInteraction::verify() const
{
    // Recorded failures come first, then each expectation left in the queue; when both are empty
    // the result is empty.
    QStringList faults = m_failures;
    for (const Expected &e : m_script)
        faults
            << QStringLiteral("Expected %1 \"%2\" never appeared").arg(kindName(e.kind), e.title);
    return faults.join(QLatin1Char('\n'));
}

DialogButton ScriptedInteraction::message(const MessageRequest &request)
{
    ShownDialog d;
    d.kind = DialogKind::Message;
    d.icon = request.icon;
    d.title = request.title;
    d.text = request.text;
    d.buttons = request.buttons;
    d.defaultButton = request.defaultButton;
    d.escapeButton = request.escapeButton;
    d.key = request.key;
    d.labels = request.labels;
    const Expected e = take(d);
    // None is accepted with any buttons, as a box closed without pressing; an answer outside the
    // buttons fails, but its expectation has already been consumed by take().
    if (e.button != DialogButton::None && !request.buttons.contains(e.button))
        fail(QStringLiteral("Scripted answer %1 is not a button of %2")
                 .arg(dialogButtonName(e.button), describe(d)));
    // last() is the entry take() just appended.
    m_shown.last().answer = dialogButtonName(e.button);
    return e.button;
}

std::optional<QString> ScriptedInteraction::input(const QString &title, const QString &prompt,
                                                  const QString &defaultText)
{
    ShownDialog d;
    d.kind = DialogKind::Input;
    d.title = title;
    d.text = prompt;
    d.defaultText = defaultText;
    const Expected e = take(d);
    // A cancel is recorded as "(cancelled)", while nullopt is what is returned.
    m_shown.last().answer = e.answer.value_or(QStringLiteral("(cancelled)"));
    return e.answer;
}

QString ScriptedInteraction::fileChoice(DialogKind kind, const FileRequest &request)
{
    ShownDialog d;
    d.kind = kind;
    d.title = request.title;
    // File expectations never carry text, so a file dialog matches on kind and title alone.
    d.text = request.filter;
    d.defaultText = request.proposedName;
    d.folder = request.folder;
    const Expected e = take(d);
    m_shown.last().answer = e.answer.value_or(QString());
    if (request.readOnly)
        *request.readOnly = e.readOnly && !e.answer.value_or(QString()).isEmpty();
    // A missing answer gives an empty path, which callers read as cancelled.
    return e.answer.value_or(QString());
}

QString ScriptedInteraction::openFile(const FileRequest &request)
{
    return fileChoice(DialogKind::OpenFile, request);
}

QString ScriptedInteraction::saveFile(const FileRequest &request)
{
    return fileChoice(DialogKind::SaveFile, request);
}

int ScriptedInteraction::chooseRow(const ListRequest &request)
{
    ShownDialog d;
    d.kind = DialogKind::ChooseRow;
    d.title = request.title;
    QStringList rows;
    for (const QStringList &r : request.rows)
        rows << r.join(QLatin1Char('\t'));
    // Cells are tab-joined and rows newline-joined: {{"1","A"},{"2","B"}} gives "1\tA\n2\tB".
    d.text = rows.join(QLatin1Char('\n'));
    const Expected e = take(d);
    // -1 (cancel) and 0..rows-1 are accepted; any other row fails.
    if (e.row < -1 || e.row >= request.rows.size())
        fail(QStringLiteral("Scripted row %1 is not a row of %2").arg(e.row).arg(describe(d)));
    m_shown.last().answer = QString::number(e.row);
    return e.row;
}

} // namespace tessela

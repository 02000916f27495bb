// SPDX-License-Identifier: GPL-3.0-or-later

#include "interaction.h"

namespace tessela {

namespace {

// The request keeps the default button list (Buttons::Ok), and the pressed button is discarded.
void box(Interaction &i, MessageIcon icon, const QString &title, const QString &text)
{
    MessageRequest r;
    r.icon = icon;
    r.title = title;
    r.text = text;
    i.message(r);
}

} // namespace

// Same fields as box(), but returned so the caller can set buttons, key or escapeButton before
// calling message().
MessageRequest messageBox(MessageIcon icon, const QString &title, const QString &text)
{
    MessageRequest request;
    request.icon = icon;
    request.title = title;
    request.text = text;
    return request;
}

void Interaction::information(const QString &title, const QString &text)
{
    box(*this, MessageIcon::Information, title, text);
}

void Interaction::warning(const QString &title, const QString &text)
{
    box(*this, MessageIcon::Warning, title, text);
}

void Interaction::error(const QString &title, const QString &text)
{
    box(*this, MessageIcon::Error, title, text);
}

DialogButton Interaction::question(const QString &title, const QString &text,
                                   const QList<DialogButton> &buttons, DialogButton defaultButton,
                                   const QMap<DialogButton, QString> &labels)
{
    MessageRequest r;
    r.icon = MessageIcon::Question;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    r.labels = labels;
    // Questions go through the same virtual message() as plain boxes, with key and escapeButton
    // left at their defaults.
    return message(r);
}

QString dialogButtonName(DialogButton button)
{
    switch (button) {
    case DialogButton::None:
        return QStringLiteral("None");
    case DialogButton::Ok:
        return QStringLiteral("Ok");
    case DialogButton::Cancel:
        return QStringLiteral("Cancel");
    case DialogButton::Yes:
        return QStringLiteral("Yes");
    case DialogButton::No:
        return QStringLiteral("No");
    case DialogButton::Abort:
        return QStringLiteral("Abort");
    case DialogButton::Retry:
        return QStringLiteral("Retry");
    case DialogButton::Ignore:
        return QStringLiteral("Ignore");
    }
    // A value outside the enumerators gives an empty name.
    return {};
}

QString messageIconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QStringLiteral("none");
    case MessageIcon::Information:
        return QStringLiteral("information");
    case MessageIcon::Warning:
        return QStringLiteral("warning");
    case MessageIcon::Error:
        return QStringLiteral("error");
    case MessageIcon::Question:
        return QStringLiteral("question");
    }
    return {};
}

QString qtFileFilter(const QString &filter)
{
    // With no '|', the filter is taken to be in Qt's form already.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Only a lone "*.*" becomes "*"; inside a list of patterns it stays as it is.
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace tessela

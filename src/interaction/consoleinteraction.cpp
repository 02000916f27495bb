// SPDX-License-Identifier: GPL-3.0-or-later

#include "consoleinteraction.h"

namespace tessela {

void ConsoleInteraction::write(const QString &kind, const QString &title, const QString &text)
{
    // Builds "[kind] title: text" with the title trimmed and each newline as " / ": kind
    // "warning", title " Aviso ", text "a\nb" gives "[warning] Aviso: a / b".
    const QByteArray line
        = (QLatin1Char('[') + kind + QStringLiteral("] ") + title.trimmed() + QStringLiteral(": ")
           + QString(text).replace(QLatin1Char('\n'), QLatin1String(" / ")))
              .toUtf8();
    std::fprintf(m_out, "%s\n", line.constData());
    // Flushed after each line, so a buffered stream still shows the line at once.
    std::fflush(m_out);
}

DialogButton ConsoleInteraction::message(const MessageRequest &request)
{
    write(messageIconName(request.icon), request.title, request.text);
    // An explicit default is returned even when it is not one of the listed buttons.
    if (request.defaultButton != DialogButton::None)
        return request.defaultButton;
    // Otherwise the first listed button; an empty list answers Ok.
    return request.buttons.isEmpty() ? DialogButton::Ok : request.buttons.first();
}

std::optional<QString> ConsoleInteraction::input(const QString &title, const QString &prompt,
                                                 const QString &)
{
    write(QStringLiteral("input"), title, prompt);
    // The default text is ignored; every input counts as cancelled.
    return std::nullopt;
}

QString ConsoleInteraction::openFile(const FileRequest &request)
{
    write(QStringLiteral("open"), request.title, request.filter);
    return {};
}

QString ConsoleInteraction::saveFile(const FileRequest &request)
{
    write(QStringLiteral("save"), request.title, request.filter);
    return {};
}

int ConsoleInteraction::chooseRow(const ListRequest &request)
{
    // Only the title is logged; the rows are not.
    write(QStringLiteral("list"), request.title, QString());
    return -1;
}

} // namespace tessela

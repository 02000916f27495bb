// SPDX-License-Identifier: GPL-3.0-or-later

#include "writefailure.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace tessela {

bool isDiskFull(const QString &systemText)
{
    // Qt words a full device itself (translated when its translations are loaded); other texts
    // come from the C library in the user's language.
    const QString texts[] = {
        QStringLiteral("No space left on device"),
        QCoreApplication::translate("QIODevice", "No space left on device"),
        QString::fromLocal8Bit(std::strerror(ENOSPC)),
        QString::fromLocal8Bit(std::strerror(EDQUOT)),
    };
    for (const QString &text : texts)
        if (systemText.contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

QString writeFailureReason(const QFileDevice &file)
{
    const QString text = file.errorString();
    return isDiskFull(text) ? QStringLiteral("disco cheio") : text;
}

} // namespace tessela

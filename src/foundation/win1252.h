// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace tessela {

// Windows-1252 <-> Unicode by a 256-entry table (0x80-0x9F are not Latin-1).
// The five unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D read as the C1 control of the same value.

class Win1252Error : public std::runtime_error
{
public:
    Win1252Error(const QString &text, qsizetype position);
    QString text() const { return m_text; }
    qsizetype position() const { return m_position; } // index of the first refused character
private:
    QString m_text;
    qsizetype m_position = -1;
};

QString fromWin1252(QByteArrayView bytes);
// The same text as UTF-8, written at out (room for 3 bytes a character); returns the bytes written.
qsizetype win1252ToUtf8(QByteArrayView bytes, char *out);
// Throws Win1252Error naming the first character Windows-1252 cannot hold.
QByteArray toWin1252(QStringView text);
// Non-throwing form: false when a character cannot be held (out is then unspecified).
bool tryToWin1252(QStringView text, QByteArray &out);

} // namespace tessela

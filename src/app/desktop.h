// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace tessela {

// Starts a program without a shell and without waiting for it (Winexec_velq). The command line is
// split into the program and its arguments; quoting with double quotes keeps blanks in one
// argument. Returns whether the program started.
bool Winexec_velq(const QString &commandLine);

// Opens a document in the user's word processor: LibreOffice Writer when installed, else the
// desktop's opener when the desktop names a program for RTF files. Returns an empty text on
// success, else why it failed (then no word processor is known to handle RTF).
QString openInWordProcessor(const QString &document);
// Whether the desktop names a program for RTF files (xdg-mime's default for application/rtf or
// text/rtf).
bool desktopOpensRtf();

// Starts the desktop's calculator. Returns an empty text on success, else why it failed.
QString startCalculator();

} // namespace tessela

#pragma once

#include <QString>
#include <QStringList>

namespace tessela {

// Starts a program without a shell and without waiting for it (Winexec_velq). The command line is
// split into the program and its arguments; quoting with double quotes keeps blanks in one
// argument. Returns whether the program started.
bool Winexec_velq(const QString &commandLine);

// Opens a document in the user's word processor: LibreOffice Writer when installed, else the
// desktop's opener. Returns an empty text on success, else why it failed.
QString openInWordProcessor(const QString &document);

// Starts the desktop's calculator. Returns an empty text on success, else why it failed.
QString startCalculator();

} // namespace tessela

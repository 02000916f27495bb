// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include <QProcess>
#include <QStandardPaths>

namespace tessela {

namespace {

// Tries the candidates in order and stops at the first that starts. The first element of a
// candidate is looked up on PATH, and its other elements go before the shared arguments. For
// example, {"libreoffice", "--writer"} with {doc} starts libreoffice with "--writer doc".
bool startFirstOf(const QList<QStringList> &candidates, const QStringList &arguments)
{
    for (const QStringList &candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.first());
        // A program missing from PATH only skips this candidate; it does not end the search.
        if (program.isEmpty())
            continue;
        // A program that is found but fails to start also falls through to the next candidate.
        if (QProcess::startDetached(program, candidate.mid(1) + arguments))
            return true;
    }
    return false;
}

} // namespace

bool Winexec_velq(const QString &commandLine)
{
    // splitCommand keeps text inside double quotes as one argument; a blank line gives no parts.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    // There is no shell, so pipes, redirections or variables in the line reach the program
    // literally.
    return QProcess::startDetached(program, parts);
}

bool desktopOpensRtf()
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // xdg-mime is needed to ask and xdg-open to open afterwards, so both must be installed.
    if (mime.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    // A default program for either type is enough.
    for (const char *type : {"application/rtf", "text/rtf"}) {
        QProcess query;
        query.start(mime,
                    {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(type)});
        // Waits at most three seconds for each query. A hung query is killed and reaped, and the
        // next type is tried.
        if (!query.waitForFinished(3000)) {
            query.kill();
            query.waitForFinished(1000);
            continue;
        }
        // Only a normal exit with code 0 and non-blank output counts as a program named for RTF.
        if (query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
            && !query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
}

QString openInWordProcessor(const QString &document)
{
    if (startFirstOf({{QStringLiteral("libreoffice"), QStringLiteral("--writer")},
                      {QStringLiteral("lowriter")},
                      {QStringLiteral("soffice"), QStringLiteral("--writer")}},
                     {document}))
        return {};
    // The desktop's opener only when it names a program for RTF: started without one it
    // would succeed and show nothing.
    if (desktopOpensRtf() && startFirstOf({{QStringLiteral("xdg-open")}}, {document}))
        return {};
    return QStringLiteral("Nenhum processador de texto que abra RTF está instalado.");
}

QString startCalculator()
{
    if (startFirstOf({{QStringLiteral("gnome-calculator")},
                      {QStringLiteral("kcalc")},
                      {QStringLiteral("galculator")},
                      {QStringLiteral("mate-calc")},
                      {QStringLiteral("qalculate-gtk")},
                      {QStringLiteral("xcalc")}},
                     {}))
        return {};
    return QStringLiteral("Nenhuma calculadora está instalada neste computador.");
}

} // namespace tessela

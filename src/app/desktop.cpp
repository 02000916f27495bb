#include "desktop.h"

#include <QProcess>
#include <QStandardPaths>

namespace tessela {

namespace {

bool startFirstOf(const QList<QStringList> &candidates, const QStringList &arguments)
{
    for (const QStringList &candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.first());
        if (program.isEmpty())
            continue;
        if (QProcess::startDetached(program, candidate.mid(1) + arguments))
            return true;
    }
    return false;
}

} // namespace

bool Winexec_velq(const QString &commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}

QString openInWordProcessor(const QString &document)
{
    if (startFirstOf({{QStringLiteral("libreoffice"), QStringLiteral("--writer")},
                      {QStringLiteral("lowriter")},
                      {QStringLiteral("soffice"), QStringLiteral("--writer")},
                      {QStringLiteral("xdg-open")}},
                     {document}))
        return {};
    return QStringLiteral(
        "Nenhum processador de texto foi encontrado neste computador (LibreOffice Writer ou "
        "o programa padrão da área de trabalho).");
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

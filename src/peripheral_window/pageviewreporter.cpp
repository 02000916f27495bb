// SPDX-License-Identifier: GPL-3.0-or-later

#include "pageviewreporter.h"

#include "telemetry.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace tessela {

PageViewReporter::PageViewReporter(TelemetryClient &client, QSet<QString> participating,
                                   QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_participating(std::move(participating))
{}

QSet<QString> PageViewReporter::formBaseWindows()
{
    // The debt statements' window and entry grids, the pickers, the restos window, the report
    // manager; the wait window and the backdrops are on the base too, but excluded.
    return {QStringLiteral("DebtScreen"),          QStringLiteral("TFrmCadastro"),
            QStringLiteral("TFrmCadastro17"),      QStringLiteral("TFLocalizaEmpGrupo"),
            QStringLiteral("TFrmPesquisaEmpresa"), QStringLiteral("TFrmPesquisaEmpresaRestos"),
            QStringLiteral("TFrmRestosVinc"),      QStringLiteral("TFRelatorio"),
            QStringLiteral("TfrmAguardeVista"),    QStringLiteral("TFrmFundo")};
}

const QSet<QString> &PageViewReporter::excluded()
{
    // The wait window, the five backdrops, the entity picker and the default form name.
    static const QSet<QString> names = {
        QStringLiteral("TfrmAguardeVista"),    QStringLiteral("TFrmFundo"),
        QStringLiteral("TFrmFundo2"),          QStringLiteral("TFrmFundo3"),
        QStringLiteral("TFrmFundo4"),          QStringLiteral("TFrmFundo5"),
        QStringLiteral("TFrmPesquisaEmpresa"), QStringLiteral("TForm1"),
    };
    return names;
}

QString PageViewReporter::className(const QObject *object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

bool PageViewReporter::shownAsWindow(const QWidget *widget)
{
    // A window, or the form of a window of the main window's work area (the restos window).
    return widget->isWindow() || qobject_cast<const QMdiSubWindow *>(widget->parentWidget());
}

bool PageViewReporter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()
        && shownAsWindow(static_cast<QWidget *>(watched)) && m_client.isConfigured()) {
        const QString name = className(watched);
        if (m_participating.contains(name) && !excluded().contains(name)) {
            try {
                m_client.pageView(name, name);
            } catch (const std::exception &) {
                // Showing a window never fails for the telemetry.
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessela

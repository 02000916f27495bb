// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

namespace tessela {

class TelemetryClient;

// Reports a page view, named by the window's class, each time a window of the common form base
// is shown, as its own window or in the main window's work area. Installed as an event filter on
// the application. Windows outside the base (the main window, the selection dialog, the editor …)
// and those of the exclusion list send nothing, and with no measurement id set nothing is sent at
// all and no error is raised.
class PageViewReporter : public QObject
{
    Q_OBJECT

public:
    // participating: class names of the windows built on the common form base.
    PageViewReporter(TelemetryClient &client, QSet<QString> participating,
                     QObject *parent = nullptr);

    // The windows of this program built on the common form base.
    static QSet<QString> formBaseWindows();
    // Class names that never report, even on the common form base.
    static const QSet<QString> &excluded();
    // The class name without its namespace.
    static QString className(const QObject *object);
    // A window, or the form a work-area window of the main window holds.
    static bool shownAsWindow(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TelemetryClient &m_client;
    QSet<QString> m_participating;
};

} // namespace tessela

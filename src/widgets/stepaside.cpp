// SPDX-License-Identifier: GPL-3.0-or-later

#include "stepaside.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace tessela {

// Parented to the window, so it is deleted with it and its destructor removes the filter.
StepAside::StepAside(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

StepAside::~StepAside()
{
    qApp->removeEventFilter(this);
}

bool StepAside::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The guarded window's own show and hide are skipped, so hiding it here is not taken for a
    // dialog.
    if ((type == QEvent::Show || type == QEvent::Hide) && watched != m_window
        && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // A dialog window (a message box, an input, a file dialog, any window of ours asking
        // something) or any window that blocks the others.
        if (widget->isWindow()
            && (qobject_cast<QDialog *>(widget) || widget->windowModality() != Qt::NonModal)) {
            if (type == QEvent::Show)
                dialogShown(widget);
            else
                dialogGone(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

void StepAside::dialogShown(QWidget *dialog)
{
    // The set holds each dialog once; destroyed covers a dialog deleted without a Hide.
    if (!m_open.contains(dialog)) {
        m_open.insert(dialog);
        connect(dialog, &QObject::destroyed, this, &StepAside::dialogGone);
    }
    // Only a window visible now is hidden and flagged, so one its owner hid stays hidden.
    if (m_window->isVisible()) {
        m_steppedAside = true;
        m_window->hide();
    }
}

void StepAside::dialogGone(QObject *dialog)
{
    // Unknown objects are ignored, so a Hide followed by destroyed reacts once.
    if (!m_open.remove(dialog))
        return;
    disconnect(dialog, &QObject::destroyed, this, &StepAside::dialogGone);
    if (m_open.isEmpty() && m_steppedAside) {
        m_steppedAside = false;
        m_window->show();
    }
}

} // namespace tessela

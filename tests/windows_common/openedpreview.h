// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// For the window tests: what the preview an action opens shows while it is open.

#include "previewwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <functional>

namespace tessela::test {

// What the preview that an action opens shows while it is open; the preview is then closed. An
// action that opens none leaves every field empty.
struct OpenedPreview
{
    QString window; // the modal window's object name
    bool maximised = false;
    bool pageWidth = false;
    int zoomPercent = 0;
    QString pdfName; // what "Salvar PDF" proposes
};

inline OpenedPreview openedPreview(const std::function<void()> &action)
{
    OpenedPreview opened;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *preview = modal ? modal->findChild<report::PreviewWindow *>() : nullptr;
        if (!preview)
            return;
        poll.stop();
        opened.window = modal->objectName();
        opened.maximised = modal->windowState().testFlag(Qt::WindowMaximized);
        opened.pageWidth = preview->zoomsToPageWidth();
        opened.zoomPercent = preview->zoomPercent();
        opened.pdfName = QFileInfo(preview->defaultPdfFileName()).fileName();
        modal->close();
    });
    poll.start();
    action();
    return opened;
}

} // namespace tessela::test

// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowannouncer.h"

#include <QEvent>
#include <QWidget>

namespace tessela {

namespace {
// Dynamic property marking a window as already named, so when the same window is hidden and shown
// again its later Show events print nothing.
constexpr char announcedProperty[] = "tesselaAnnounced";
}

WindowAnnouncer::WindowAnnouncer(std::FILE *out, QObject *parent)
    : QObject(parent)
    , m_out(out)
{}

bool WindowAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && !widget->property(announcedProperty).toBool()) {
            widget->setProperty(announcedProperty, true);
            // Only top-level windows are named; child widgets also receive Show events but are
            // filtered out by isWindow().
            std::fprintf(m_out, "Tessela: janela aberta: %s\n",
                         widget->windowTitle().toUtf8().constData());
            // Flushing after each line makes the trace appear at once even when the stream is
            // buffered, as when it is redirected to a file or pipe.
            std::fflush(m_out);
        }
    }
    // The base filter is returned, so the event is passed on and the filter only observes it.
    return QObject::eventFilter(watched, event);
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowplacement.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QWidget>

namespace tessela {

namespace {

// Set on a window's first placement and never cleared, so only its first Show places it and only
// placed windows are remembered on Hide.
const char *const PlacedProperty = "tesselaPlaced";

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The rectangle moved and cut so that it lies inside the area.
QRect inside(QRect rect, const QRect &area)
{
    // Size is cut first, so the moves always fit: in area (0,0) 1000×700, a 300×200 rectangle at
    // (900,650) moves to (700,500).
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    return rect;
}

} // namespace

WindowPlacement::WindowPlacement(Reader read, Writer write, QObject *parent)
    : QObject(parent)
    , m_read(std::move(read))
    , m_write(std::move(write))
{}

// The objectName, else the class name; a class name with "::" comes back with its parts joined by
// "." instead.
QString WindowPlacement::keyOf(const QWidget *window)
{
    QString key = window->objectName();
    if (key.isEmpty())
        key = QString::fromLatin1(window->metaObject()->className());
    key.replace(QLatin1String("::"), QLatin1String("."));
    return key;
}

bool WindowPlacement::handles(const QWidget *window)
{
    if (!window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    // Popups, tooltips, splash screens, frameless windows and Qt's standard dialogs are left as
    // they are and never stored.
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop
        || (window->windowFlags() & Qt::FramelessWindowHint))
        return false;
    return !qobject_cast<const QMessageBox *>(window) && !qobject_cast<const QInputDialog *>(window)
           && !qobject_cast<const QFileDialog *>(window)
           && !qobject_cast<const QProgressDialog *>(window)
           && !qobject_cast<const QFontDialog *>(window)
           && !qobject_cast<const QColorDialog *>(window)
           && !window->inherits("QAbstractPrintDialog") && !window->inherits("QPageSetupDialog");
}

std::optional<WindowPlacement::Place> WindowPlacement::parse(const QString &text)
{
    // Text is "x,y,width,height,maximised": " 10, 20, 800, 600, 1" gives (10,20) 800×600
    // maximised; a wrong count, a non-integer or a non-positive size gives nullopt.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 5)
        return std::nullopt;
    int values[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return Place{QRect(values[0], values[1], values[2], values[3]), values[4] != 0};
}

QString WindowPlacement::format(const Place &place)
{
    const QRect &r = place.geometry;
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(place.maximised ? 1 : 0);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (handles(window)) {
            // Placed on its first Show; remembered on every Hide after that.
            if (type == QEvent::Show && !window->property(PlacedProperty).toBool())
                place(window);
            else if (type == QEvent::Hide && window->property(PlacedProperty).toBool())
                remember(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::place(QWidget *window)
{
    window->setProperty(PlacedProperty, true);
    const QRect area = availableArea(window);
    // No reader, or unreadable saved text, counts as no saved place.
    const std::optional<Place> saved = m_read ? parse(m_read(keyOf(window))) : std::nullopt;
    // A saved flag wins over the window's current state.
    const bool maximised = saved ? saved->maximised : window->isMaximized();
    if (maximised) {
        // Without a window manager nobody else makes it fill the screen.
        window->setGeometry(area);
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    // Per dimension, the larger of the minimum size hint and the minimum size.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (saved) {
        // The saved size grows to the least size, then is kept inside the area, pulling a place
        // saved on a larger screen back on.
        window->setGeometry(inside(
            QRect(saved->geometry.topLeft(), saved->geometry.size().expandedTo(least)), area));
        return;
    }
    // A new window takes the largest of its size, size hint and least size, centred on its
    // parent's top-level window if visible, else on the area.
    const QSize fits = window->size().expandedTo(window->sizeHint()).expandedTo(least);
    QRect rect(QPoint(0, 0), fits);
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    rect.moveCenter(parent && parent->isVisible() ? parent->geometry().center() : area.center());
    window->setGeometry(inside(rect, area));
}

void WindowPlacement::remember(QWidget *window)
{
    if (!m_write)
        return;
    const bool maximised = window->isMaximized();
    // normalGeometry for a maximised window, so its unmaximised place is kept; if that is invalid,
    // the current geometry.
    Place place{maximised ? window->normalGeometry() : window->geometry(), maximised};
    if (!place.geometry.isValid())
        place.geometry = window->geometry();
    // Stored under the same key that place reads.
    m_write(keyOf(window), format(place));
}

} // namespace tessela

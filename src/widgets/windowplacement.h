// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tessela {

// Where a window of the program opens, installed as an event filter on the application: a window
// opens where its user left it (size, position, maximised), else at a size where its contents fit
// — its size hint, never beyond the screen — centred over its parent or the screen; a window
// shown maximised fills the screen's available area, also without a window manager (which
// otherwise leaves it at its size hint). The place is written when the window hides.
//
// Qt's own dialogs (messages, inputs, file, print, font and colour choices), menus and windows
// without a frame (the wait window, the backdrops) are left to themselves.
class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    // A window's saved place under its key ("x,y,width,height,maximised"); empty when none.
    using Reader = std::function<QString(const QString &key)>;
    using Writer = std::function<void(const QString &key, const QString &value)>;

    WindowPlacement(Reader read, Writer write, QObject *parent = nullptr);

    // The key of a window: its object name, else its class name.
    static QString keyOf(const QWidget *window);
    // Whether a window is placed by this filter.
    static bool handles(const QWidget *window);

    struct Place
    {
        QRect geometry;
        bool maximised = false;
    };
    static std::optional<Place> parse(const QString &text);
    static QString format(const Place &place);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *window);
    void remember(QWidget *window);

    Reader m_read;
    Writer m_write;
};

} // namespace tessela

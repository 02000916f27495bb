// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace tessela {

// Keeps a window that stays on top (the wait window, the "Calculando" window) from covering a
// question: while any dialog of the program is open — a message, a question, an input, a file
// choice — the window is hidden, and it comes back once the last of them closes. A window its
// owner hid meanwhile stays hidden.
class StepAside : public QObject
{
    Q_OBJECT
public:
    // Watches the application's windows for as long as `window` lives.
    explicit StepAside(QWidget *window);
    ~StepAside() override;

    bool steppedAside() const { return m_steppedAside; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dialogShown(QWidget *dialog);
    void dialogGone(QObject *dialog);

    QWidget *m_window;
    QSet<QObject *> m_open; // the dialogs open now
    bool m_steppedAside = false;
};

} // namespace tessela

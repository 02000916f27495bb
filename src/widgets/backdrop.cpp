// SPDX-License-Identifier: GPL-3.0-or-later

#include "backdrop.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace tessela {

// Parentless and frameless, so it is a top-level window of its own with no title bar.
TFrmFundo::TFrmFundo(QWidget *workArea)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_workArea(workArea)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(p);
    setWindowOpacity(200.0 / 255.0);
    setModal(true);
}

int TFrmFundo::present(QDialog *form)
{
    m_form = form;
    m_closing = false;
    // Screen coordinates of the work area widget; without one, the primary screen's available
    // geometry; without any screen, 800×600.
    const QRect area = m_workArea ? QRect(m_workArea->mapToGlobal(QPoint(0, 0)), m_workArea->size())
                       : QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 800, 600);
    setGeometry(area);
    const int result = exec();
    m_form.clear();
    return result;
}

void TFrmFundo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A timer rather than a direct call lets showEvent return and the backdrop appear before the
    // form's nested exec begins.
    QTimer::singleShot(100, this, &TFrmFundo::showForm);
}

void TFrmFundo::showForm()
{
    if (!m_form)
        return;
    const int result = m_form->exec();
    setProperty("tag", m_form->property("tag"));
    // From here closeEvent and reject stop refusing, so done can close the backdrop.
    m_closing = true;
    // Zero, the rejected result: the form is deleted here; any other result leaves the form with
    // the caller.
    if (result == 0) {
        delete m_form.data();
        done(0);
    } else {
        done(result);
    }
}

void TFrmFundo::closeEvent(QCloseEvent *event)
{
    if (!m_closing)
        event->ignore(); // Alt+F4
    else
        QDialog::closeEvent(event);
}

void TFrmFundo::reject()
{
    if (m_closing)
        QDialog::reject();
}

BackdropPool::BackdropPool(QWidget *workArea)
{
    for (int i = 0; i < Size; ++i) {
        m_backdrops[std::size_t(i)] = new TFrmFundo(workArea);
        m_backdrops[std::size_t(i)]->setObjectName(
            i == 0 ? QStringLiteral("TFrmFundo") : QStringLiteral("TFrmFundo%1").arg(i + 1));
    }
}

BackdropPool::~BackdropPool()
{
    for (TFrmFundo *b : m_backdrops)
        delete b;
}

int BackdropPool::present(QDialog *form)
{
    // Nested presents take the next free slot: a form opened from inside slot 0's exec lands on
    // slot 1.
    for (int i = 0; i < Size; ++i) {
        if (m_inUse[std::size_t(i)])
            continue;
        m_inUse[std::size_t(i)] = true;
        const int result = m_backdrops[std::size_t(i)]->present(form);
        m_inUse[std::size_t(i)] = false;
        return result;
    }
    // All five busy: the form is deleted unshown and 0 returned, as for a rejected form.
    delete form;
    return 0;
}

int BackdropPool::inUse() const
{
    return int(std::count(m_inUse.begin(), m_inUse.end(), true));
}

} // namespace tessela

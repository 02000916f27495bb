// SPDX-License-Identifier: GPL-3.0-or-later

#include "waitwindow.h"

#include "stepaside.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tessela {

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    // It never takes the focus from the window working behind it, and steps aside while a
    // question is open (it stays on top of everything else).
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The StepAside is parented to this window and lives as long as it.
    new StepAside(this);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0)); // light green
    setPalette(p);

    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    m_caption = new QLabel(QStringLiteral("Aguarde..."), this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    m_caption->setFont(bold);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMensagem"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 shows a busy bar; it stays hidden until updateProgressVisibility shows it.
    m_progress->setRange(0, 0);
    m_progress->setVisible(false);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_caption);
    texts->addWidget(m_message);
    texts->addWidget(m_progress);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(texts, 1);
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    // Restores the hourglass cursor set in showEvent if the window dies while shown.
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

void TfrmAguardeVista::setMessage(const QString &text)
{
    m_message->setText(text);
    // repaint paints at once instead of waiting for the event loop, so the text shows while the
    // caller keeps the thread busy.
    if (isVisible())
        repaint();
}

QString TfrmAguardeVista::message() const
{
    return m_message->text();
}

void TfrmAguardeVista::setTag(int tag)
{
    m_tag = tag;
    updateProgressVisibility();
}

void TfrmAguardeVista::setMaximum(int maximum)
{
    // A maximum of 0 brings back the busy bar, but updateProgressVisibility then hides it.
    m_progress->setRange(0, maximum);
    updateProgressVisibility();
}

void TfrmAguardeVista::setProgress(int value)
{
    m_progress->setValue(value);
    if (isVisible())
        repaint();
}

bool TfrmAguardeVista::progressVisible() const
{
    // isHidden, not isVisible: the answer holds while the window itself is not shown.
    return !m_progress->isHidden();
}

void TfrmAguardeVista::updateProgressVisibility()
{
    // Tag 99 with maximum 50 shows the bar; tag 99 with maximum 1, or tag 0 with any maximum,
    // hides it.
    m_progress->setVisible(m_tag == 99 && m_progress->maximum() > 1);
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    // Recentred on every show: in an available area of 1920×1040 at the origin, centre (959, 519)
    // minus the panel's centre (199, 49) moves it to (760, 470).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Override cursors stack, so the flag keeps one set paired with one restore across repeated
    // shows.
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    QWidget::showEvent(event);
}

void TfrmAguardeVista::hideEvent(QHideEvent *event)
{
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    QWidget::hideEvent(event);
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // swallowed: the wait window cannot be closed or typed into
}

TFRMAUX::TFRMAUX(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRMAUX"));
    setWindowTitle(QStringLiteral("Calculando"));
    // Like the wait window, it takes no focus when shown and steps aside for dialogs.
    setAttribute(Qt::WA_ShowWithoutActivating);
    new StepAside(this);
    m_panel = new QLabel(QStringLiteral("Calculando aguarde por favor..."), this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setAutoFillBackground(true);
    QPalette p = m_panel->palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80)); // teal
    p.setColor(QPalette::WindowText, Qt::white);
    m_panel->setPalette(p);
    QFont bold = m_panel->font();
    bold.setBold(true);
    m_panel->setFont(bold);
    // A range of 0 to 0 keeps the bar running without a value.
    auto *animation = new QProgressBar(this); // a running bar stands for the animation
    animation->setObjectName(QStringLiteral("Animate1"));
    animation->setRange(0, 0);
    animation->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the panel the extra height.
    layout->addWidget(m_panel, 1);
    layout->addWidget(animation);
    resize(320, 110);
}

QString TFRMAUX::panelText() const
{
    return m_panel->text();
}

} // namespace tessela

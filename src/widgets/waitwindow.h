// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tessela {

// The wait window shown while a statement runs: a borderless 400×100 light green panel centred
// on the screen with a picture, the bold caption "Aguarde..." and a message line. While shown the
// cursor is the hourglass. With tag 99 a progress bar shows when its maximum exceeds 1. Keys are
// ignored.
class TfrmAguardeVista : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    void setMessage(const QString &text);
    QString message() const;
    void setTag(int tag);
    int tag() const { return m_tag; }
    void setMaximum(int maximum);
    void setProgress(int value);
    bool progressVisible() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateProgressVisibility();

    QLabel *m_caption;
    QLabel *m_message;
    QProgressBar *m_progress;
    int m_tag = 0;
    bool m_cursorSet = false;
};

// The "Calculando" window the statement forms show while they compute: a teal panel
// "Calculando aguarde por favor..." with a running animation.
class TFRMAUX : public QWidget
{
    Q_OBJECT

public:
    explicit TFRMAUX(QWidget *parent = nullptr);
    QString panelText() const;

private:
    QLabel *m_panel;
};

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <cstdio>

namespace tessela {

// Names on a stream each window the program shows ("Tessela: janela aberta: <title>"), the first
// time it shows: in a run without anyone at the screen, the trace of where the program is (a
// dialog waiting, the preview open). Installed on the application as an event filter.
class WindowAnnouncer : public QObject
{
public:
    explicit WindowAnnouncer(std::FILE *out, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::FILE *m_out;
};

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cellstate.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace tessela {

class StatementRegistry;
class Tdm;

namespace desk {

class YearEndDesk;

// How far a run of the desk has gone.
struct RunProgress
{
    int done = 0;
    int total = 0;
    QStringList running;     // "entidade-2/BAL_ANX01" of each statement being computed
    double secondsLeft = -1; // estimated from the statements done; -1 before the first
};

// Runs a selection of the desk's cells as the package does: worker threads, each with its own
// data module (its own connections), running one statement after another. Each statement's
// files are written apart and moved into the output folder only once all of them are whole, so
// that a failed or cancelled statement leaves the files of its last good run as they were and no
// partial file; a failure leaves a note beside them (".falha.txt") with its reason. The debt
// statements' working tables are computed when missing and kept when present. Signals arrive on
// the thread of this object; the window is never blocked.
class DeskRun : public QObject
{
    Q_OBJECT
public:
    using ModuleOpener = std::function<std::unique_ptr<Tdm>()>;

    DeskRun(YearEndDesk &desk, const StatementRegistry &registry, ModuleOpener openModule,
            QObject *parent = nullptr);
    // Cancels a run still going and waits for its threads.
    ~DeskRun() override;

    // Starts the jobs on `workers` threads (two connections by default); false while a run is
    // going or when there is nothing to run. The desk's jobs must not change until finished().
    bool start(std::vector<int> jobs, int workers = 2);
    // Cancels the statements being computed (their queries stop) and starts no other.
    void cancel();
    bool isRunning() const;
    bool isCancelling() const;
    RunProgress progress() const;

Q_SIGNALS:
    void progressed();
    // One statement ended; the desk holds its new state (and its pairs').
    void jobFinished(int job);
    void finished(bool cancelled);

private:
    struct Shared;
    void cancelQueries();

    YearEndDesk &m_desk;
    const StatementRegistry &m_registry;
    ModuleOpener m_openModule;
    std::shared_ptr<Shared> m_shared;
    QTimer *m_cancelTimer;
};

} // namespace desk
} // namespace tessela

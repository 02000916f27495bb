// SPDX-License-Identifier: GPL-3.0-or-later

#include "deskrun.h"

#include "anexos.h"
#include "batchanswers.h"
#include "connection.h"
#include "datamodule.h"
#include "debtdata.h"
#include "packageworker.h"
#include "unexpectederror.h"
#include "yearenddesk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace tessela::desk {

namespace {

// The extensions a run writes, the PDF last: once it is in place the others are too.
const char *const Extensions[] = {".json", ".csv", ".pdf"};

void removeStaged(const QString &base)
{
    for (const char *ext : Extensions)
        QFile::remove(base + QLatin1String(ext));
}

// Moves the staged files over the folder's (each rename replaces one file whole); false with
// *error when one could not be moved.
bool moveInPlace(const QString &staged, const QString &final, QString *error)
{
    for (const char *ext : Extensions) {
        const QString from = staged + QLatin1String(ext);
        if (!QFileInfo::exists(from))
            continue;
        std::error_code code;
        std::filesystem::rename(std::filesystem::path(from.toStdString()),
                                std::filesystem::path((final + QLatin1String(ext)).toStdString()),
                                code);
        if (code) {
            *error = QStringLiteral("não foi possível gravar %1: %2")
                         .arg(final + QLatin1String(ext), QString::fromStdString(code.message()));
            return false;
        }
    }
    return true;
}

void writeNote(const QString &fileName, const QString &text)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

// The statements are background work: on a machine with fewer cores than threads at work, the
// window's thread is scheduled before them, so that it keeps answering (Linux gives each thread
// its own nice value; elsewhere they run at the normal priority).
void yieldToTheWindow()
{
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
#endif
}

// The working file of a debt statement, in the exercise's data folder; empty for the others.
QString workingFileOf(Tdm &dm, int entry)
{
    if (entry != 16 && entry != 17)
        return {};
    QString data = dm.paths().CaminhoSistema(QStringLiteral("D"));
    data.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return debt::workingFilePath(data, entry == 16 ? debt::Modelo::Anexo16 : debt::Modelo::Anexo17);
}

} // namespace

// What the worker threads and the window share; it outlives the object when the threads do.
struct DeskRun::Shared
{
    std::vector<int> jobs;
    std::vector<runs::PackageJob> packageJobs; // copies: the threads never touch the desk's
    std::vector<QString> finalBases;
    std::vector<QString> names;
    runs::PackageOptions options; // outDir: the staging folder
    std::unique_ptr<QTemporaryDir> staging;
    std::FILE *messages = nullptr; // what the runs said (answered questions, closing notes)

    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::vector<std::thread> threads;
    std::atomic<int> threadsLeft{0};

    mutable std::mutex mutex; // guards what follows
    std::vector<Tdm *> modules;
    int done = 0;
    QStringList running;
    QElapsedTimer clock;

    void cancelQueries()
    {
        const std::lock_guard lock(mutex);
        for (Tdm *dm : modules) {
            dm->Conexao().cancelRunning();
            dm->ConexaoAnt().cancelRunning();
        }
    }
};

DeskRun::DeskRun(YearEndDesk &desk, const StatementRegistry &registry, ModuleOpener openModule,
                 QObject *parent)
    : QObject(parent)
    , m_desk(desk)
    , m_registry(registry)
    , m_openModule(std::move(openModule))
    , m_cancelTimer(new QTimer(this))
{
    // A query that starts after "Cancelar" is cancelled too, until the threads are done.
    m_cancelTimer->setInterval(50);
    connect(m_cancelTimer, &QTimer::timeout, this, &DeskRun::cancelQueries);
}

DeskRun::~DeskRun()
{
    if (!m_shared)
        return;
    // The threads post to this object until they end; their posts go with it.
    m_shared->cancelled = true;
    while (m_shared->threadsLeft > 0) {
        m_shared->cancelQueries();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (std::thread &t : m_shared->threads)
        if (t.joinable())
            t.join();
    if (m_shared->messages)
        std::fclose(std::exchange(m_shared->messages, nullptr));
}

bool DeskRun::isRunning() const
{
    return m_shared && m_shared->threadsLeft > 0;
}

bool DeskRun::isCancelling() const
{
    return isRunning() && m_shared->cancelled;
}

RunProgress DeskRun::progress() const
{
    RunProgress p;
    if (!m_shared)
        return p;
    const std::lock_guard lock(m_shared->mutex);
    p.done = m_shared->done;
    p.total = int(m_shared->jobs.size());
    p.running = m_shared->running;
    if (p.done > 0)
        p.secondsLeft = double(m_shared->clock.elapsed()) / 1000.0 / p.done * (p.total - p.done);
    return p;
}

void DeskRun::cancel()
{
    if (!isRunning())
        return;
    m_shared->cancelled = true;
    cancelQueries();
    m_cancelTimer->start();
    Q_EMIT progressed();
}

void DeskRun::cancelQueries()
{
    if (m_shared)
        m_shared->cancelQueries();
}

bool DeskRun::start(std::vector<int> jobs, int workers)
{
    if (isRunning() || jobs.empty())
        return false;
    if (m_shared) {
        for (std::thread &t : m_shared->threads)
            if (t.joinable())
                t.join();
        if (m_shared->messages)
            std::fclose(std::exchange(m_shared->messages, nullptr));
    }

    auto shared = std::make_shared<Shared>();
    shared->options = m_desk.options();
    QDir().mkpath(m_desk.outputFolder());
    shared->staging = std::make_unique<QTemporaryDir>(
        QDir(m_desk.outputFolder()).filePath(QStringLiteral(".gerando-XXXXXX")));
    if (!shared->staging->isValid())
        return false;
    shared->options.outDir = shared->staging->path();
    shared->messages = std::tmpfile();
    for (int job : jobs) {
        const runs::PackageJob &j = m_desk.jobs()[std::size_t(job)];
        if (!QDir().mkpath(QDir(m_desk.outputFolder()).filePath(j.folder))
            || !QDir().mkpath(QDir(shared->staging->path()).filePath(j.folder)))
            return false;
        shared->jobs.push_back(job);
        shared->packageJobs.push_back(j);
        shared->finalBases.push_back(m_desk.basePath(job));
        shared->names.push_back(m_desk.jobName(job));
    }
    shared->clock.start();
    m_shared = shared;
    m_cancelTimer->stop();

    const int count = std::max(1, std::min(workers, int(jobs.size())));
    shared->threadsLeft = count;
    DeskRun *self = this; // alive while a thread runs: the destructor waits for them
    const StatementRegistry &registry = m_registry;
    const YearEndDesk &desk = m_desk;
    for (int w = 0; w < count; ++w) {
        shared->threads.emplace_back([shared, self, &registry, &desk, open = m_openModule] {
            const auto post = [&](std::function<void(DeskRun &)> f) {
                QMetaObject::invokeMethod(
                    self, [self, f = std::move(f)] { f(*self); }, Qt::QueuedConnection);
            };
            yieldToTheWindow();
            runs::BatchInteraction answers(shared->messages ? shared->messages : stderr);
            std::unique_ptr<Tdm> dm;
            QString openFailure;
            try {
                dm = open();
            } catch (const std::exception &e) {
                openFailure = errorTextForUser(e);
            }
            if (dm) {
                const std::lock_guard lock(shared->mutex);
                shared->modules.push_back(dm.get());
            }
            std::unique_ptr<runs::PackageWorker> worker;
            for (std::size_t i = shared->next++; i < shared->jobs.size() && !shared->cancelled;
                 i = shared->next++) {
                const runs::PackageJob &job = shared->packageJobs[i];
                const QString staged
                    = QDir(shared->staging->path())
                          .filePath(job.folder + QLatin1Char('/') + runs::fileCode(job.entry));
                {
                    const std::lock_guard lock(shared->mutex);
                    shared->running.append(shared->names[i]);
                }
                post([](DeskRun &run) { Q_EMIT run.progressed(); });

                runs::PackageResult result;
                result.why = openFailure;
                if (dm) {
                    try {
                        runs::JobRecord record;
                        // A debt statement computes its working table only when it is missing.
                        const QString working = workingFileOf(*dm, job.entry);
                        if (!working.isEmpty()) {
                            runs::BatchInteraction debtAnswers = answers;
                            debtAnswers.setAnswer(QStringLiteral("recalcular"),
                                                  QFileInfo::exists(working)
                                                      ? QStringLiteral("nao")
                                                      : QStringLiteral("sim"));
                            runs::PackageWorker own(*dm, registry, debtAnswers, shared->options,
                                                    false);
                            result = own.run(job, record, false, false, {});
                        } else {
                            if (!worker)
                                worker = std::make_unique<runs::PackageWorker>(
                                    *dm, registry, answers, shared->options, false);
                            result = worker->run(job, record, false, false, {});
                        }
                    } catch (const std::exception &e) {
                        result.status = runs::PackageResult::Status::Failed;
                        result.why = errorTextForUser(e).simplified();
                    }
                }

                const QString &final = shared->finalBases[i];
                QString why = result.why;
                const bool written = result.status == runs::PackageResult::Status::Written
                                     || result.status == runs::PackageResult::Status::Refused;
                if (written && moveInPlace(staged, final, &why)) {
                    QFile::remove(final + QStringLiteral(".falha.txt"));
                } else {
                    removeStaged(staged);
                    // A cancelled statement leaves the cell as its last run left it.
                    if (!shared->cancelled)
                        writeNote(final + QStringLiteral(".falha.txt"),
                                  why.isEmpty() ? QStringLiteral("não executado") : why);
                }
                // The new states, read here from the files, so that the window only takes them.
                std::vector<std::pair<int, CellState>> states;
                const int jobIndex = shared->jobs[i];
                states.emplace_back(jobIndex, desk.fileState(jobIndex));
                for (int other : desk.partners(jobIndex))
                    states.emplace_back(other, desk.fileState(other));
                {
                    const std::lock_guard lock(shared->mutex);
                    shared->running.removeOne(shared->names[i]);
                    ++shared->done;
                }
                post([states = std::move(states), jobIndex](DeskRun &run) {
                    for (const auto &[job, state] : states)
                        run.m_desk.setState(job, state);
                    Q_EMIT run.jobFinished(jobIndex);
                    Q_EMIT run.progressed();
                });
            }
            worker.reset();
            {
                const std::lock_guard lock(shared->mutex);
                std::erase(shared->modules, dm.get());
            }
            dm.reset();
            const bool cancelled = shared->cancelled;
            if (--shared->threadsLeft == 0)
                post([cancelled, shared](DeskRun &run) {
                    shared->staging.reset(); // empty by now: every file was moved or removed
                    run.m_cancelTimer->stop();
                    Q_EMIT run.finished(cancelled);
                });
        });
    }
    Q_EMIT progressed();
    return true;
}

} // namespace tessela::desk

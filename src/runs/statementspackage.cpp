// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementspackage.h"

#include "anexos.h"
#include "batchanswers.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dates.h"
#include "error.h"
#include "errortranslation.h"
#include "lookups.h"
#include "packagepairs.h"
#include "packagesite.h"
#include "packageworker.h"
#include "provider.h"
#include "publicationaudit.h"
#include "reconnection.h"
#include "statementform.h"
#include "statementsbatch.h"
#include "termination.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

namespace tessela::runs {

namespace {

// Each line is flushed at once, so progress from the worker threads appears as it happens.
void writeLine(std::FILE *out, const QString &text)
{
    std::fprintf(out, "%s\n", text.toUtf8().constData());
    std::fflush(out);
}

// The numbers of a table's codes, in order (integers: nothing typed reaches the folder names).
QList<qint64> codes(sql::Connection &connection, const QString &sql)
{
    // Only the first column is read. NULL values are skipped, so the list may be shorter than the
    // row count.
    DataSet rows(QStringLiteral("CODES"));
    Provider(connection).fill(rows, sql);
    QList<qint64> out;
    for (rows.first(); !rows.eof(); rows.next())
        if (!rows.value(0).isNull())
            out.append(rows.value(0).toInt64());
    return out;
}

// Failed and any status not handled by the switch both fall through to "falhou".
QString statusText(const PackageResult &r)
{
    switch (r.status) {
    case PackageResult::Status::Written:
        return QStringLiteral("gravado");
    case PackageResult::Status::Refused:
        return QStringLiteral("publicação recusada");
    case PackageResult::Status::Failed:
        break;
    }
    return QStringLiteral("falhou");
}

// The pair jobs keep the order of jobs, so the indexes in each PackagePair are indexes into jobs,
// records and results.
std::vector<PairJob> pairJobs(const std::vector<PackageJob> &jobs)
{
    std::vector<PairJob> out;
    for (const PackageJob &job : jobs)
        out.push_back({job.folder, fileCode(job.entry)});
    return out;
}

// The scope and date of the ledger closing, against the package's end date.
ClosingScope closingOf(Tdm &dm, const PackageOptions &options)
{
    // When the closing table cannot be read, closing stays default-constructed and closingScope
    // decides from that and the end date.
    LedgerClosing closing;
    try {
        ConsolidationContext context;
        closing = ConsolidationScope(dm.Conexao(), context).readClosing();
    } catch (const sql::Error &) {
        // No closing table that can be read: no statement of the closing to pair with.
    }
    // Without --to, the end date is 31 December of the exercise year; otherwise it is the parsed
    // --to.
    const QDate end = options.to.isEmpty() ? QDate(dm.cli().Exercicio().trimmed().toInt(), 12, 31)
                                           : parseDisplayDate(options.to);
    return closingScope(closing, end);
}

// Publishes each statement that waited for its pairs, unless a check of one of them fails (and
// force is not given): then its publication is refused, naming the check and the difference.
void publishWaiting(PackageWorker &worker, const std::vector<PackagePair> &pairs,
                    const std::vector<std::vector<IdentityCheck>> &checksOfPairs,
                    const std::vector<PackageJob> &jobs, const std::vector<JobRecord> &records,
                    std::vector<PackageResult> &results, bool force, std::FILE *out)
{
    bool first = true;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Only jobs that kept a pending publication and were written take part. Failed or refused
        // ones are left as they are.
        if (!records[i].pending || results[i].status != PackageResult::Status::Written)
            continue;
        // A job may belong to several pairs, and the checks of all of them decide its publication.
        std::vector<IdentityCheck> involved;
        for (std::size_t p = 0; p < pairs.size(); ++p)
            if (pairs[p].first == int(i) || pairs[p].second == int(i))
                involved.insert(involved.end(), checksOfPairs[p].begin(), checksOfPairs[p].end());
        PackageResult &r = results[i];
        // Without --force, a failing check turns the job from Written to Refused before anything
        // is published.
        if (const QString failed = failedChecksText(involved); !failed.isEmpty() && !force) {
            r.status = PackageResult::Status::Refused;
            r.why = QStringLiteral("identidade não confere: ") + failed;
        } else if (const PublicationResult p = worker.publish(*records[i].pending); p.failed()) {
            r.why = p.reason;
        } else if (p.status == PublicationResult::Status::Withheld) {
            r.note = p.reason;
        }
        // Precedence of the printed outcome: refusal first, then a publication failure, then a
        // withheld note, else "publicado".
        QString outcome = r.note.isEmpty() ? QStringLiteral("publicado") : r.note;
        if (r.status == PackageResult::Status::Refused)
            outcome = statusText(r) + QStringLiteral(": ") + r.why;
        else if (!r.why.isEmpty())
            outcome = QStringLiteral("publicação falhou: ") + r.why;
        // The heading is printed once, and only when at least one job reaches this point.
        if (first)
            writeLine(out, QStringLiteral("Publicação dos pares conferidos:"));
        first = false;
        writeLine(
            out,
            QStringLiteral("  %1/%2: %3").arg(jobs[i].folder, fileCode(jobs[i].entry), outcome));
    }
}

} // namespace

std::vector<PackageJob> packageJobs(Tdm &dm, const StatementRegistry &registry,
                                    const PackageOptions &options, QString *error)
{
    const QString year = dm.cli().Exercicio().trimmed();
    RunRequest base;
    // Every scope-based request counts as the user's filter and carries the package's dates; the
    // closing statements below use a default request instead.
    base.userFilter = true;
    base.startText = options.from.isEmpty() ? QStringLiteral("01/01/") + year : options.from;
    base.endText = options.to.isEmpty() ? QStringLiteral("31/12/") + year : options.to;

    struct Scope
    {
        QString folder;
        RunRequest request;
    };
    QList<Scope> scopes;
    if (options.consolidated)
        scopes.append({QStringLiteral("consolidado"), base});
    // Every code of the table, or those asked that it holds.
    const auto chosen = [&](bool all, const QList<qint64> &asked, const QString &sql,
                            const QString &what) {
        // With all set, every code of the table is returned. Otherwise the asked codes the table
        // holds are returned in table order, and the first asked code the table lacks sets error.
        // For example, asked {3, 9} against a table of {1, 3, 5} returns {3} and "entidade 9 não
        // existe neste exercício".
        const QList<qint64> existing = codes(dm.Conexao(), sql);
        if (all)
            return existing;
        QList<qint64> out;
        for (qint64 code : existing)
            if (asked.contains(code))
                out.append(code);
        for (qint64 code : asked)
            if (!existing.contains(code) && error && error->isEmpty())
                *error = QStringLiteral("%1 %2 não existe neste exercício").arg(what).arg(code);
        return out;
    };
    // Each entity becomes its own scope, in folder "entidade-<code>", typed as the plain number.
    for (qint64 code : chosen(options.entities, options.entityCodes,
                              QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"),
                              QStringLiteral("entidade"))) {
        RunRequest r = base;
        r.tipo = ScopeKind::Entidade;
        r.entityText = QString::number(code);
        scopes.append({QStringLiteral("entidade-%1").arg(code), r});
    }
    // Only a group named by code (not under --groups) whose refusal text is not empty stops the
    // package. Under --groups, an empty group still gets its folder and its statements fail when
    // they run.
    for (qint64 code : chosen(options.groups, options.groupCodes,
                              QStringLiteral("SELECT GRUPO FROM TABEMPGRUPO ORDER BY GRUPO"),
                              QStringLiteral("grupo"))) {
        // A group named by its code and without members stops the package as an unknown one
        // does; among every group, its statements fail with the same reason.
        if (!options.groups && error && error->isEmpty())
            *error = emptyGroupRefusal(dm.Conexao(), QString::number(code));
        RunRequest r = base;
        r.tipo = ScopeKind::Grupo;
        r.groupText = QString::number(code);
        scopes.append({QStringLiteral("grupo-%1").arg(code), r});
    }
    // Any unknown or empty scope returns no jobs at all, so the caller exits before writing
    // anything.
    if (error && !error->isEmpty())
        return {};

    const int exercise = year.toInt();
    const auto available = [&](int entry) {
        return registry.contains(entrySpec(entry, exercise).form);
    };
    // The ledger is checked once: with fewer than MinimumLedgerRows rows, the closing statements
    // are left out of the package entirely.
    const bool closed = ledgerRows(dm.Conexao()) >= MinimumLedgerRows;
    std::vector<PackageJob> jobs;
    // Jobs are ordered scope by scope, with entries ascending within each scope. Statements that
    // depend on the closing are never repeated per scope.
    for (const Scope &scope : scopes)
        for (int entry = 0; entry < entryCount(); ++entry)
            if (available(entry) && !dependsOnClosing(entry)) {
                RunRequest r = scope.request;
                r.entry = entry;
                jobs.push_back({scope.folder, entry, r});
            }
    // The closing statements appear once, in ClosingFolder, with a default request (no user
    // filter, consolidated, no dates).
    if (closed)
        for (int entry = 0; entry < entryCount(); ++entry)
            if (available(entry) && dependsOnClosing(entry)) {
                RunRequest r;
                r.entry = entry;
                jobs.push_back({QLatin1String(ClosingFolder), entry, r});
            }
    return jobs;
}

ClosingScope packageClosingScope(Tdm &dm, const PackageOptions &options)
{
    return closingOf(dm, options);
}

int runPackage(const std::vector<Tdm *> &modules, const StatementRegistry &registry,
               const BatchInteraction &answers, const PackageOptions &options, std::FILE *out)
{
    // No data module means no worker can run, and the exit code is 1.
    if (modules.empty())
        return 1;
    // Server connections dropped since the last package are attached again first.
    try {
        for (Tdm *dm : modules)
            reopenLostConnections(*dm);
    } catch (const sql::Error &e) {
        writeLine(out, databaseFailureMessage(e.message()).text.simplified());
        return 1;
    }
    QString scopeError;
    // Jobs are built from the first module's connection alone. A scope error exits with 2, like a
    // bad argument.
    const std::vector<PackageJob> jobs
        = packageJobs(*modules.front(), registry, options, &scopeError);
    if (!scopeError.isEmpty()) {
        writeLine(out, scopeError);
        return 2;
    }
    const std::vector<PackagePair> pairs
        = packagePairs(pairJobs(jobs), closingOf(*modules.front(), options));
    // A job is marked paired only when its pair is complete, that is when both of its statements
    // are among the jobs.
    std::vector<bool> paired(jobs.size(), false);
    for (const PackagePair &p : pairs)
        if (p.complete())
            paired[std::size_t(p.first)] = paired[std::size_t(p.second)] = true;
    // The spool directory and its files are removed when spool leaves scope, after the waiting
    // publications have used them.
    QTemporaryDir spool; // the PDFs that wait for their pair when the formats write none
    QStringList folders;
    // The folders are kept distinct, in order of first use. Each is created before any worker
    // starts; the first that cannot be created ends the package with 1.
    for (const PackageJob &job : jobs)
        if (!folders.contains(job.folder))
            folders.append(job.folder);
    for (const QString &folder : folders)
        if (!QDir().mkpath(QDir(options.outDir).filePath(folder))) {
            writeLine(out, QStringLiteral("Não foi possível criar a pasta ")
                               + QDir(options.outDir).filePath(folder));
            return 1;
        }

    // The audit table before the workers publish at the same time.
    if (options.publish) {
        try {
            PublicationAudit(modules.front()->Conexao()).ensureTable();
        } catch (const sql::Error &e) {
            writeLine(out, QStringLiteral("Não foi possível criar a auditoria das publicações: ")
                               + e.message());
            return 1;
        }
    }

    // The workers, each with its own data module; set up here, one after the other.
    std::vector<std::unique_ptr<PackageWorker>> workers;
    // The worker count is the smaller of the number of modules and max(1, number of jobs). With 4
    // modules and 2 jobs there are 2 workers; with no jobs there is still 1. Only worker 0 is
    // flagged as the first.
    for (std::size_t w = 0; w < modules.size() && w < std::max<std::size_t>(1, jobs.size()); ++w)
        workers.push_back(
            std::make_unique<PackageWorker>(*modules[w], registry, answers, options, w == 0));

    std::vector<PackageResult> results(jobs.size());
    std::vector<JobRecord> records(jobs.size());
    // Each thread claims the next index with an atomic post-increment, so every job runs exactly
    // once. Only the claiming thread writes its slot in results and records.
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::mutex output;
    QElapsedTimer total;
    total.start();
    const auto work = [&](PackageWorker &worker) {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // After a signal, a worker stops claiming jobs; the results of unclaimed jobs stay
            // default-constructed.
            if (termination::signalReceived())
                return;
            // The fourth argument is true only for a paired job when publishing.
            results[i] = worker.run(jobs[i], records[i], paired[i], paired[i] && options.publish,
                                    spool.path());
            // The mutex serialises both the done counter and the lines written to out. A line
            // reads like "[3/40] consolidado/BAL_ANX01: gravado (1.25 s)".
            const std::lock_guard lock(output);
            const PackageResult &r = results[i];
            const QString waits = records[i].pending
                                      ? QStringLiteral(", publicação após a conferência do par")
                                      : QString();
            writeLine(out, QStringLiteral("[%1/%2] %3/%4: %5%6 (%7 s)%8%9")
                               .arg(++done)
                               .arg(jobs.size())
                               .arg(jobs[i].folder, fileCode(jobs[i].entry), statusText(r), waits)
                               .arg(r.seconds, 0, 'f', 2)
                               .arg(r.why.isEmpty() ? QString() : QStringLiteral(": ") + r.why)
                               .arg(r.note.isEmpty() ? QString() : QStringLiteral("; ") + r.note));
        }
    };
    std::vector<std::thread> threads;
    // Workers 1 and up get their own threads; worker 0 runs on the calling thread.
    for (std::size_t w = 1; w < workers.size(); ++w)
        threads.emplace_back(work, std::ref(*workers[w]));
    if (!workers.empty())
        work(*workers.front());
    // Every thread is joined before any record is read for pairs or the summary.
    for (std::thread &t : threads)
        t.join();

    // The checks of each pair, then the publications that waited for them.
    std::vector<std::vector<IdentityCheck>> checksOfPairs;
    // The pair checks run only after all jobs finished, since each reads the records of both
    // members.
    for (const PackagePair &p : pairs)
        checksOfPairs.push_back(checksOfPair(p, records));
    // After a signal, the waiting publications are skipped, and their jobs keep their pending
    // state.
    if (!termination::signalReceived() && !workers.empty())
        publishWaiting(*workers.front(), pairs, checksOfPairs, jobs, records, results,
                       options.force, out);

    // CHECKS.txt: every check of every statement and of every pair, with its figures.
    QStringList checkLines;
    // CHECKS.txt lists each statement's checks as "folder/code: text", then each pair's checks
    // under the pair's label.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        for (const IdentityCheck &c : records[i].checks)
            checkLines.append(jobs[i].folder + QLatin1Char('/') + fileCode(jobs[i].entry)
                              + QStringLiteral(": ") + c.text());
    for (std::size_t p = 0; p < pairs.size(); ++p)
        for (const IdentityCheck &c : checksOfPairs[p])
            checkLines.append(pairs[p].label + QStringLiteral(": ") + c.text());
    // QSaveFile writes to a temporary file and replaces CHECKS.txt only on commit. A write failure
    // is reported but does not change the exit code.
    QSaveFile checksFile(QDir(options.outDir).filePath(QStringLiteral("CHECKS.txt")));
    const QByteArray checkBytes = (checkLines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!checksFile.open(QIODevice::WriteOnly) || checksFile.write(checkBytes) != checkBytes.size()
        || !checksFile.commit())
        writeLine(out, QStringLiteral("Não foi possível gravar CHECKS.txt: ")
                           + checksFile.errorString());

    // The site of the package, from the files written and the checks.
    const bool siteWritten = !options.formats.html || termination::signalReceived()
                             || writePackageSite(*modules.front(), options, jobs, records, results,
                                                 pairs, checksOfPairs, out);

    // The summary.
    int written = 0;
    QStringList failures;
    double runSeconds = 0;
    // written counts only jobs that are Written with an empty why. Every other job, including one
    // whose publication failed after writing, is listed among the failures.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        runSeconds += results[i].seconds;
        if (results[i].status == PackageResult::Status::Written && results[i].why.isEmpty())
            ++written;
        else
            failures.append(QStringLiteral("  %1/%2 %3: %4")
                                .arg(jobs[i].folder, fileCode(jobs[i].entry),
                                     statusText(results[i]),
                                     results[i].why.isEmpty() ? QStringLiteral("não executado")
                                                              : results[i].why));
    }
    // The first time is the wall-clock time of the whole package; the second is the sum of every
    // job's own time, which exceeds it when workers run in parallel.
    writeLine(out, QStringLiteral("Resumo: %1 de %2 demonstrativo(s) gravado(s) em %3 escopo(s), "
                                  "%4 s (soma das execuções %5 s, %6 conexão(ões)) em %7")
                       .arg(written)
                       .arg(jobs.size())
                       .arg(folders.size())
                       .arg(double(total.elapsed()) / 1000.0, 0, 'f', 2)
                       .arg(runSeconds, 0, 'f', 2)
                       .arg(workers.size())
                       .arg(QDir(options.outDir).absolutePath()));
    if (!failures.isEmpty())
        writeLine(out, QStringLiteral("Falhas (%1):\n").arg(failures.size())
                           + failures.join(QLatin1Char('\n')));
    // A signal exits with 128 plus its number, whatever the failures.
    if (const int signal = termination::signalReceived()) {
        writeLine(out, QStringLiteral("Interrompido (%1)")
                           .arg(QLatin1String(termination::signalName(signal))));
        return 128 + signal;
    }
    // An unwritten site also gives 1, even when every statement was written.
    return failures.isEmpty() && siteWritten ? 0 : 1;
}

} // namespace tessela::runs

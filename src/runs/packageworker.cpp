// SPDX-License-Identifier: GPL-3.0-or-later

#include "packageworker.h"

#include "anexos.h"
#include "datamodule.h"
#include "error.h"
#include "errortranslation.h"
#include "identitychecks.h"
#include "lookups.h"
#include "statementform.h"
#include "statementsbatch.h"
#include "termination.h"
#include "unexpectederror.h"
#include "usererror.h"

#include <QDir>
#include <QElapsedTimer>

namespace tessela::runs {

// The scope's message callback forwards closing messages to the interaction only when showClosing
// is set. Otherwise, workers that are asked not to show them stay silent.
PackageWorker::PackageWorker(Tdm &dm, const StatementRegistry &registry,
                             const BatchInteraction &answers, const PackageOptions &options,
                             bool showClosing)
    : m_interaction(answers)
    , m_options(options)
    , m_scope(dm.Conexao(), m_context, [this, showClosing](const UserMessage &m) {
        if (showClosing)
            m_interaction.message(messageBox(m.kind == UserMessage::Kind::Warning
                                                 ? MessageIcon::Warning
                                                 : MessageIcon::Information,
                                             m.title, m.text));
    })
{
    m_interaction.setPublish(options.publish);
    // The closing is checked once here, and the Tipo it leaves is kept as m_closingTipo. Every job
    // without a user filter is reset to that Tipo before it runs.
    m_scope.checkClosingAtStartUp();
    m_closingTipo = m_scope.Tipo();
    // The runner is built after the scope is prepared. It holds the worker's context, scope and
    // interaction, which later jobs reuse.
    m_runner = std::make_unique<StatementRunner>(
        RunServices{dm,
                    m_context,
                    m_scope,
                    m_interaction,
                    registry,
                    ModuleIni(),
                    PublicationSettings{options.user, options.reservedUser, {}},
                    {}});
    // Publication is restricted to the closing's scope, using the Tipo recorded above.
    m_runner->publication().setScopePolicy(Publication::ScopePolicy::ClosingScopeOnly,
                                           m_closingTipo);
}

// Status becomes Written only when the statement printed and no reason was recorded. Every
// failure, including database and other exceptions, is turned into result.why rather than
// propagated, and the elapsed seconds are always filled in.
PackageResult PackageWorker::run(const PackageJob &job, JobRecord &record, bool keepLines,
                                 bool defer, const QString &spoolDir)
{
    PackageResult result;
    QElapsedTimer timer;
    timer.start();
    // base has no extension; the statement's files are written beside it under the job's folder.
    const QString base
        = QDir(m_options.outDir).filePath(job.folder + QLatin1Char('/') + fileCode(job.entry));
    try {
        RunRequest request = job.request;
        // The job's own options win; the global --answer values only fill in keys the job does not
        // set.
        for (auto it = m_interaction.answers().cbegin(); it != m_interaction.answers().cend(); ++it)
            if (!request.options.contains(it.key()))
                request.options.insert(it.key(), it.value());
        const RunOutcome outcome = m_runner->run(
            request,
            [&](Statement &statement, const RunContext &run) {
                if (screenDriven(statement))
                    result.note = runOwnScreenWithoutIt(statement);
                writeStatementFiles(statement, run, fileCode(job.entry), m_options.formats, base);
                // Lines are kept only when asked, for statements that belong to a pair. They must
                // be set before checkAndWait, which computes the checks from them.
                if (keepLines)
                    record.lines = report::printedLines(statement.report());
                record.printed = true;
                // Deferring applies only to statements that are not screen-driven, do not publish
                // themselves and have a code. All the others are checked and published
                // immediately.
                if (defer && !screenDriven(statement) && !selfPublishing(statement)
                    && !statement.code().isEmpty())
                    checkAndWait(statement, run, job, spoolDir, result, record);
                else
                    publishChecked(statement, run, job, result, record.checks);
            },
            false,
            [&] {
                // The caption of the job's own scope, once its fields are set: a statement that
                // builds no clause (the Balanço Financeiro) prints the caption as it stands, which
                // must not be the one of the scope this worker ran before.
                if (job.request.userFilter)
                    m_scope.MontaFiltro({}, {}, {}, {}, QStringLiteral("AND"));
                else
                    m_scope.setTipo(m_closingTipo);
            });
        if (outcome == RunOutcome::EmptyGroup)
            result.why = emptyGroupRefusal(m_runner->services().dm.Conexao(),
                                           codeFromText(job.request.groupText));
        else if (outcome == RunOutcome::ClosingOnly)
            result.why = StatementRunner::closingOnlyText().simplified();
        // Any other outcome that did not print and left no reason is reported as "interrompido". A
        // printed job that carries a reason keeps the status publishChecked or checkAndWait gave
        // it, such as Refused.
        if (outcome != RunOutcome::Printed && result.why.isEmpty())
            result.why = QStringLiteral("interrompido");
        else if (outcome == RunOutcome::Printed && result.why.isEmpty())
            result.status = PackageResult::Status::Written;
    } catch (const sql::Error &e) {
        // A database error caused by a received signal is reported as an interruption, not as a
        // database failure.
        result.why = termination::signalReceived()
                         ? QStringLiteral("interrompido")
                         : databaseFailureMessage(e.message()).text.simplified();
    } catch (const std::exception &e) {
        result.why = errorTextForUser(e).simplified();
    }
    result.seconds = double(timer.elapsed()) / 1000.0;
    return result;
}

// The scope caption is set from the pending record before publishing, because the runner's
// publication is shared by every job this worker ran.
PublicationResult PackageWorker::publish(const PendingPublication &pending)
{
    m_runner->publication().setScope(pending.scope);
    return m_runner->publication().publishFile(pending.code, pending.title, pending.period,
                                               pending.pdf);
}

QString PackageWorker::pdfPath(const PackageJob &job) const
{
    return QDir(m_options.outDir)
        .filePath(job.folder + QLatin1Char('/') + fileCode(job.entry) + QStringLiteral(".pdf"));
}

void PackageWorker::publishChecked(Statement &statement, const RunContext &run,
                                   const PackageJob &job, PackageResult &result,
                                   std::vector<IdentityCheck> &checks)
{
    // An empty path is passed when no PDF was written.
    const QString pdf = m_options.formats.pdf ? pdfPath(job) : QString();
    CheckedPublication checked = runs::publishChecked(
        *m_runner, statement, run, fileCode(job.entry), pdf, m_options.publish, m_options.force);
    checks = std::move(checked.checks);
    // why is always overwritten with checked.failure, even when that is empty.
    if (checked.refused)
        result.status = PackageResult::Status::Refused;
    result.why = checked.failure;
    if (!checked.withheld.isEmpty())
        result.note
            += (result.note.isEmpty() ? QString() : QStringLiteral("; ")) + checked.withheld;
}

// The statement's own checks now; its publication, when they pass, after its pair's.
void PackageWorker::checkAndWait(Statement &statement, const RunContext &run, const PackageJob &job,
                                 const QString &spoolDir, PackageResult &result, JobRecord &record)
{
    // The checks use record.lines, which run fills just before this call only when keepLines is
    // set.
    record.checks = identityChecks(statement.code(), record.lines);
    if (const QString failed = failedChecksText(record.checks);
        !failed.isEmpty() && !m_options.force) {
        result.status = PackageResult::Status::Refused;
        result.why = QStringLiteral("identidade não confere: ") + failed;
        return;
    }
    // run.Tipo is stored as the scope so that publish() can restore this job's caption later.
    PendingPublication pending{statement.code(), statement.title(), run.Periodo, run.Tipo,
                               pdfPath(job)};
    // Without the pdf format, a PDF is exported to the spool directory as "folder-code.pdf" so
    // there is still a file to publish. An export failure throws a UserError, which run reports as
    // the job's reason.
    if (!m_options.formats.pdf) {
        pending.pdf = QDir(spoolDir).filePath(job.folder + QLatin1Char('-') + fileCode(job.entry)
                                              + QStringLiteral(".pdf"));
        QString error;
        if (!Publication::ExportaPDF(statement.report(), QStringLiteral("PDF"), pending.pdf,
                                     &error))
            throw UserError(error);
    }
    record.pending = pending;
}

} // namespace tessela::runs

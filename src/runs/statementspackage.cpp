#include "statementspackage.h"

#include "anexos.h"
#include "batchanswers.h"
#include "connection.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dates.h"
#include "error.h"
#include "identitychecks.h"
#include "lookups.h"
#include "provider.h"
#include "publicationaudit.h"
#include "statementform.h"
#include "statementsbatch.h"
#include "termination.h"
#include "usererror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tessela::runs {

namespace {

void writeLine(std::FILE *out, const QString &text)
{
    std::fprintf(out, "%s\n", text.toUtf8().constData());
    std::fflush(out);
}

// The numbers of a table's codes, in order (integers: nothing typed reaches the folder names).
QList<qint64> codes(sql::Connection &connection, const QString &sql)
{
    DataSet rows(QStringLiteral("CODES"));
    Provider(connection).fill(rows, sql);
    QList<qint64> out;
    for (rows.first(); !rows.eof(); rows.next())
        if (!rows.value(0).isNull())
            out.append(rows.value(0).toInt64());
    return out;
}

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

// One worker: its own data module, scope, runner and answers.
class Worker
{
public:
    Worker(Tdm &dm, const StatementRegistry &registry, const BatchInteraction &answers,
           const PackageOptions &options, bool showClosing)
        : m_interaction(answers)
        , m_options(options)
        , m_scope(dm.Conexao(), m_context, [this, showClosing](const UserMessage &m) {
            if (showClosing)
                m_interaction.message({m.kind == UserMessage::Kind::Warning
                                           ? MessageIcon::Warning
                                           : MessageIcon::Information,
                                       m.title,
                                       m.text,
                                       Buttons::Ok,
                                       DialogButton::None,
                                       {}});
        })
    {
        m_interaction.setPublish(options.publish);
        m_scope.checkClosingAtStartUp();
        m_runner = std::make_unique<StatementRunner>(
            RunServices{dm,
                        m_context,
                        m_scope,
                        m_interaction,
                        registry,
                        ModuleIni(),
                        PublicationSettings{options.user, options.reservedUser, {}},
                        {}});
    }

    PackageResult run(const PackageJob &job, std::vector<IdentityCheck> &checks)
    {
        PackageResult result;
        QElapsedTimer timer;
        timer.start();
        const QString base
            = QDir(m_options.outDir).filePath(job.folder + QLatin1Char('/') + fileCode(job.entry));
        try {
            const RunOutcome outcome = m_runner->run(
                job.request,
                [&](Statement &statement, const RunContext &run) {
                    if (statement.hasOwnScreen() && !statement.runWithoutScreen())
                        throw UserError(QStringLiteral("nada impresso (sem arquivo de trabalho: "
                                                       "use --answer recalcular=sim)"));
                    writeStatementFiles(statement, run, fileCode(job.entry), m_options.formats,
                                        base);
                    publishChecked(statement, run, job, result, checks);
                },
                false);
            if (outcome != RunOutcome::Printed && result.why.isEmpty())
                result.why = QStringLiteral("interrompido");
            else if (outcome == RunOutcome::Printed && result.why.isEmpty())
                result.status = PackageResult::Status::Written;
        } catch (const sql::Error &e) {
            result.why = termination::signalReceived() ? QStringLiteral("interrompido")
                                                       : e.message().simplified();
        } catch (const UserError &e) {
            result.why = e.message().simplified();
        } catch (const std::exception &e) {
            result.why = QString::fromUtf8(e.what()).simplified();
        }
        result.seconds = double(timer.elapsed()) / 1000.0;
        return result;
    }

private:
    void publishChecked(Statement &statement, const RunContext &run, const PackageJob &job,
                        PackageResult &result, std::vector<IdentityCheck> &checks)
    {
        const QString pdf = m_options.formats.pdf
                                ? QDir(m_options.outDir)
                                      .filePath(job.folder + QLatin1Char('/') + fileCode(job.entry)
                                                + QStringLiteral(".pdf"))
                                : QString();
        CheckedPublication checked
            = runs::publishChecked(*m_runner, statement, run, fileCode(job.entry), pdf,
                                   m_options.publish, m_options.force);
        checks = std::move(checked.checks);
        if (checked.refused)
            result.status = PackageResult::Status::Refused;
        result.why = checked.failure;
    }

    BatchInteraction m_interaction;
    const PackageOptions &m_options;
    ConsolidationContext m_context;
    ConsolidationScope m_scope;
    std::unique_ptr<StatementRunner> m_runner;
};

} // namespace

QString packageUsage()
{
    return QStringLiteral(
               "tessela-batch [--ini PATH] --user CODIGO package --out DIR\n"
               "              [--scopes consolidado,entidades,grupos] [--formats pdf,csv,json]\n"
               "              [--from DD/MM/AAAA --to DD/MM/AAAA] [--answer CHAVE=VALOR …]\n"
               "              [--jobs N] [--publish [--force]]\n"
               "\n"
               "Emite todos os demonstrativos disponíveis para cada escopo escolhido em\n"
               "DIR/<escopo>/<código>.pdf (consolidado, entidade-E, grupo-G; os que dependem só "
               "da\n"
               "finalização do diário, uma vez, em finalizacao), com o progresso e um resumo; "
               "grava\n"
               "DIR/CHECKS.txt com as conferências das identidades de cada demonstrativo.\n"
               "\n"
               "  --scopes   padrão: consolidado,entidades\n"
               "  --formats  pdf, csv, json (padrão: pdf)\n"
               "  --jobs N   execuções simultâneas, cada uma com a sua conexão (padrão: 2)\n"
               "  --publish  publica cada demonstrativo cujas identidades conferem\n"
               "  --force    publica também os que não conferem\n"
               "  --answer   respostas às perguntas dos demonstrativos:\n")
           + BatchInteraction::keysHelp()
           + QStringLiteral("\nSaída 0: tudo emitido; 1: alguma falha ou publicação recusada; 2: "
                            "argumentos.\n");
}

std::optional<PackageOptions> parsePackageArguments(const QStringList &arguments,
                                                    BatchInteraction &interaction, QString *error)
{
    PackageOptions o;
    auto bad = [&](const QString &text) -> std::optional<PackageOptions> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--publish")) {
            o.publish = true;
        } else if (a == QLatin1String("--force")) {
            o.force = true;
        } else if (a == QLatin1String("--scopes") && hasValue) {
            o.consolidated = o.entities = o.groups = false;
            const QStringList names = arguments[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &n : names) {
                const QString name = n.trimmed();
                if (name == QLatin1String("consolidado"))
                    o.consolidated = true;
                else if (name == QLatin1String("entidades"))
                    o.entities = true;
                else if (name == QLatin1String("grupos"))
                    o.groups = true;
                else
                    return bad(
                        QStringLiteral("escopo desconhecido: %1 (consolidado, entidades, grupos)")
                            .arg(name));
            }
            if (names.isEmpty())
                return bad(QStringLiteral("informe ao menos um escopo"));
        } else if (a == QLatin1String("--formats") && hasValue) {
            QString why;
            const std::optional<OutputFormats> formats = parseOutputFormats(arguments[++i], &why);
            if (!formats)
                return bad(why);
            o.formats = *formats;
        } else if ((a == QLatin1String("--from") || a == QLatin1String("--to")) && hasValue) {
            const QString date = arguments[++i];
            if (!parseDisplayDate(date).isValid())
                return bad(QStringLiteral("data inexistente ou fora do formato DD/MM/AAAA: ")
                           + date);
            (a == QLatin1String("--from") ? o.from : o.to) = date;
        } else if (a == QLatin1String("--jobs") && hasValue) {
            bool ok = false;
            o.jobs = arguments[++i].toInt(&ok);
            if (!ok || o.jobs < 1 || o.jobs > 16)
                return bad(QStringLiteral("--jobs espera um número de 1 a 16"));
        } else if (a == QLatin1String("--answer") && hasValue) {
            QString why;
            if (!interaction.parseAnswer(arguments[++i], &why))
                return bad(why);
        } else if (a == QLatin1String("--out") && hasValue) {
            o.outDir = arguments[++i];
        } else {
            return bad(QStringLiteral("argumento desconhecido ou sem valor: ") + a);
        }
    }
    if (o.outDir.isEmpty())
        return bad(QStringLiteral("informe --out DIR"));
    if (o.force && !o.publish)
        return bad(QStringLiteral("--force só vale com --publish"));
    if (!o.from.isEmpty() && !o.to.isEmpty() && parseDisplayDate(o.to) < parseDisplayDate(o.from))
        return bad(QStringLiteral("--to anterior a --from"));
    return o;
}

std::vector<PackageJob> packageJobs(Tdm &dm, const StatementRegistry &registry,
                                    const PackageOptions &options)
{
    const QString year = dm.cli().Exercicio().trimmed();
    RunRequest base;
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
    if (options.entities)
        for (qint64 code : codes(
                 dm.Conexao(), QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"))) {
            RunRequest r = base;
            r.tipo = ScopeKind::Entidade;
            r.entityText = QString::number(code);
            scopes.append({QStringLiteral("entidade-%1").arg(code), r});
        }
    if (options.groups)
        for (qint64 code :
             codes(dm.Conexao(), QStringLiteral("SELECT GRUPO FROM TABEMPGRUPO ORDER BY GRUPO"))) {
            RunRequest r = base;
            r.tipo = ScopeKind::Grupo;
            r.groupText = QString::number(code);
            scopes.append({QStringLiteral("grupo-%1").arg(code), r});
        }

    const int exercise = year.toInt();
    const auto available = [&](int entry) {
        return registry.contains(entrySpec(entry, exercise).form);
    };
    const bool closed = ledgerRows(dm.Conexao()) >= MinimumLedgerRows;
    std::vector<PackageJob> jobs;
    for (const Scope &scope : scopes)
        for (int entry = 0; entry < EntryCount; ++entry)
            if (available(entry) && !dependsOnClosing(entry)) {
                RunRequest r = scope.request;
                r.entry = entry;
                jobs.push_back({scope.folder, entry, r});
            }
    if (closed)
        for (int entry = 0; entry < EntryCount; ++entry)
            if (available(entry) && dependsOnClosing(entry)) {
                RunRequest r;
                r.entry = entry;
                jobs.push_back({QStringLiteral("finalizacao"), entry, r});
            }
    return jobs;
}

int runPackage(const std::vector<Tdm *> &modules, const StatementRegistry &registry,
               const BatchInteraction &answers, const PackageOptions &options, std::FILE *out)
{
    if (modules.empty())
        return 1;
    const std::vector<PackageJob> jobs = packageJobs(*modules.front(), registry, options);
    QStringList folders;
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
    std::vector<std::unique_ptr<Worker>> workers;
    for (std::size_t w = 0; w < modules.size() && w < std::max<std::size_t>(1, jobs.size()); ++w)
        workers.push_back(
            std::make_unique<Worker>(*modules[w], registry, answers, options, w == 0));

    std::vector<PackageResult> results(jobs.size());
    std::vector<std::vector<IdentityCheck>> checks(jobs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::mutex output;
    QElapsedTimer total;
    total.start();
    const auto work = [&](Worker &worker) {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            if (termination::signalReceived())
                return;
            results[i] = worker.run(jobs[i], checks[i]);
            const std::lock_guard lock(output);
            const PackageResult &r = results[i];
            writeLine(out, QStringLiteral("[%1/%2] %3/%4: %5 (%6 s)%7")
                               .arg(++done)
                               .arg(jobs.size())
                               .arg(jobs[i].folder, fileCode(jobs[i].entry), statusText(r))
                               .arg(r.seconds, 0, 'f', 2)
                               .arg(r.why.isEmpty() ? QString() : QStringLiteral(": ") + r.why));
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers.size(); ++w)
        threads.emplace_back(work, std::ref(*workers[w]));
    if (!workers.empty())
        work(*workers.front());
    for (std::thread &t : threads)
        t.join();

    // CHECKS.txt: every check of every statement with its figures.
    QStringList checkLines;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        for (const IdentityCheck &c : checks[i])
            checkLines.append(jobs[i].folder + QLatin1Char('/') + fileCode(jobs[i].entry)
                              + QStringLiteral(": ") + c.text());
    QSaveFile checksFile(QDir(options.outDir).filePath(QStringLiteral("CHECKS.txt")));
    const QByteArray checkBytes = (checkLines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!checksFile.open(QIODevice::WriteOnly) || checksFile.write(checkBytes) != checkBytes.size()
        || !checksFile.commit())
        writeLine(out, QStringLiteral("Não foi possível gravar CHECKS.txt: ")
                           + checksFile.errorString());

    // The summary.
    int written = 0;
    QStringList failures;
    double runSeconds = 0;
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
    if (const int signal = termination::signalReceived()) {
        writeLine(out, QStringLiteral("Interrompido (%1)")
                           .arg(QLatin1String(termination::signalName(signal))));
        return 128 + signal;
    }
    return failures.isEmpty() ? 0 : 1;
}

} // namespace tessela::runs

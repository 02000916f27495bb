// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementsbatch.h"

#include "anexos.h"
#include "availablestatements.h"
#include "batchanswers.h"
#include "batcharguments.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dates.h"
#include "debtstatement.h"
#include "error.h"
#include "errortranslation.h"
#include "exerciseyear.h"
#include "lookups.h"
#include "reconnection.h"
#include "statementform.h"
#include "termination.h"
#include "unexpectederror.h"
#include "usererror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tessela::runs {

namespace {

// Each line is flushed as soon as it is written, so a reader of a pipe or log sees every
// statement's result when it is decided rather than when the process exits.
void line(std::FILE *out, const QString &text)
{
    std::fprintf(out, "%s\n", text.toUtf8().constData());
    std::fflush(out);
}

} // namespace

// Only statements that depend on the ledger closing can be refused here; any other entry gets an
// empty answer and goes on to run. A closing statement is refused when the user gave a scope or
// dates, or else when the ledger holds fewer than MinimumLedgerRows rows.
QString batchRefusal(int entry, bool userFilter, Tdm &dm)
{
    if (!dependsOnClosing(entry))
        return {};
    // The user-filter test comes first, so a filtered request is refused without counting the
    // ledger rows on the connection.
    if (userFilter)
        return QStringLiteral(
            "depende exclusivamente da finalização do diário (não aceita --scope, --from, --to)");
    if (ledgerRows(dm.Conexao()) < MinimumLedgerRows)
        return QStringLiteral("Primeiramente faça os lançamento do Diario Razão!!!");
    return {};
}

// A statement that is not screen-driven makes form null and skips the run. The note does not
// depend on that test: any DebtStatement that reports computedMissingFile yields it, naming only
// the file name of its working file, not its folder.
QString runOwnScreenWithoutIt(Statement &statement)
{
    ScreenDrivenForm *form = screenDriven(statement);
    // A screen-driven form that cannot compute its working file throws UserError; the batch loop
    // catches it and counts the statement as failed.
    if (form && !form->runWithoutScreen())
        throw UserError(
            QStringLiteral("nada impresso (o arquivo de trabalho não pôde ser calculado)"));
    const auto *debtForm = dynamic_cast<const debt::DebtStatement *>(&statement);
    if (debtForm && debtForm->computedMissingFile())
        return QStringLiteral("arquivo de trabalho %1 calculado agora (não existia)")
            .arg(QFileInfo(debtForm->workingFile()).fileName());
    return {};
}

// The PDF is written only when formats.pdf is set, to basePath + ".pdf". The twins go through
// writeTwins after it, so the PDF may already be on disk when a twin fails. Either failure throws
// UserError with the text the writer left in error.
void writeStatementFiles(Statement &statement, const RunContext &run, const QString &code,
                         const OutputFormats &formats, const QString &basePath)
{
    QString error;
    if (formats.pdf
        && !Publication::ExportaPDF(statement.report(), QStringLiteral("PDF"),
                                    basePath + QStringLiteral(".pdf"), &error))
        throw UserError(error);
    if (!writeTwins(statement.report(), twinHeader(statement, code, run), formats, basePath,
                    &error))
        throw UserError(error);
}

// Without publish, only the identity checks of the printed lines are computed, under the
// statement's own code or `code` when it has none; refused, failure and withheld stay empty. With
// publish, the work goes to publishPrinted, with no fallback title.
CheckedPublication publishChecked(StatementRunner &runner, Statement &statement,
                                  const RunContext &run, const QString &code,
                                  const QString &pdfFile, bool publish, bool force)
{
    if (!publish) {
        const QString checked = statement.code().isEmpty() ? code : statement.code();
        return {identityChecks(checked, report::printedLines(statement.report())), false, {}, {}};
    }
    // The despite callback ignores which checks failed and answers with --force alone, so a
    // failing print is published only under --force.
    return runner.publishPrinted(statement, run, code, {}, pdfFile,
                                 [force](const QString &) { return force; });
}

namespace {

// One list of the shared options and of the command's own flags serves both parsing and the help
// text, so the help names exactly what the parser accepts.
BatchArguments statementsArguments()
{
    using S = SharedOption;
    return BatchArguments(
        {{S::Scope,
          QStringLiteral("o filtro do usuário: consolidado, entidade:E ou grupo:G; sem --scope "
                         "nem datas\nvale o filtro da finalização do diário")},
         {S::From},
         {S::To},
         {S::Answer},
         {S::Formats},
         {S::Out, QStringLiteral("a pasta dos PDFs (criada quando não existe)")}},
        {{QStringLiteral("all"), QString(),
          QStringLiteral("todos os demonstrativos disponíveis nesta versão")},
         {QStringLiteral("statement"), QStringLiteral("N[,N…]"),
          QStringLiteral("os itens N da lista de seleção (0 = Anexo 01 … 19 = Balanço e "
                         "Análise)")},
         {QStringLiteral("publish"), QString(),
          QStringLiteral("publica cada demonstrativo no Portal da Transparência (quando o\n"
                         "usuário pode publicar)")},
         {QStringLiteral("force"), QString(),
          QStringLiteral("publica também o demonstrativo cuja identidade não confere")}});
}

QString statementsBaseUsage()
{
    return QStringLiteral(
               "tessela-batch [--ini PATH] --user CODIGO statements (--all | --statement N[,N…])\n"
               "              [--scope consolidado|entidade:E|grupo:G] [--from DD/MM/AAAA --to "
               "DD/MM/AAAA]\n"
               "              [--answer CHAVE=VALOR …] [--formats pdf,csv,json] [--publish] --out "
               "DIR\n"
               "\n"
               "Emite os demonstrativos sem janela, cada um em DIR/<código>.pdf (BAL_ANX01.pdf …; "
               "o Anexo 16,\n"
               "sem código de publicação, em BAL_ANX16.pdf), e escreve uma linha por demonstrativo "
               "com o tempo.\n"
               "\n")
           + statementsArguments().optionsHelp()
           + QStringLiteral("\nMensagens vão para a saída de erro. Saída 0: tudo emitido; 1: "
                            "alguma falha; 2: argumentos.\n");
}

} // namespace

// Scans the raw arguments for --statement lists in both the "--statement LIST" and
// "--statement=LIST" forms. Each named entry adds its option help. Items that are not integers or
// not in the catalog are skipped without error, so the help is still printed: "--statement 3,x,7"
// adds the options of 3 and 7.
QString statementsUsage(const QStringList &arguments)
{
    QString options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString list;
        // In the "=" form, section takes everything after the first '='.
        if (arguments[i] == QLatin1String("--statement") && i + 1 < arguments.size())
            list = arguments[i + 1];
        else if (arguments[i].startsWith(QLatin1String("--statement=")))
            list = arguments[i].section(QLatin1Char('='), 1);
        for (const QString &n : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int entry = n.trimmed().toInt(&ok);
            if (!ok || !statementCatalog().find(entry))
                continue;
            const StatementDescriptor &d = statementCatalog().at(entry);
            options += QStringLiteral("\nOpções do demonstrativo %1 (%2), com --answer "
                                      "CHAVE=VALOR:\n")
                           .arg(entry)
                           .arg(d.listText.simplified())
                       + BatchInteraction::optionsHelp(d);
        }
    }
    return statementsBaseUsage() + options;
}

// The first problem found returns nullopt and, when error is not null, stores its text there.
std::optional<StatementsBatchOptions> parseStatementsArguments(const QStringList &arguments,
                                                               BatchInteraction &interaction,
                                                               QString *error)
{
    StatementsBatchOptions o;
    auto bad = [&](const QString &text) -> std::optional<StatementsBatchOptions> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    BatchArguments parsed = statementsArguments();
    QString why;
    // The parser also stores each --answer in the interaction, which later hands them to every
    // statement as request.options.
    if (!parsed.parse(arguments, &why, &interaction))
        return bad(why);
    o.all = parsed.isSet(QStringLiteral("all"));
    o.publish = parsed.isSet(QStringLiteral("publish"));
    o.force = parsed.isSet(QStringLiteral("force"));
    // --statement may repeat and each occurrence may hold a comma list. Entries accumulate in
    // order without removing duplicates, so "--statement 1,1" runs entry 1 twice.
    for (const QString &list : parsed.values(QStringLiteral("statement"))) {
        for (const QString &n : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int entry = n.trimmed().toInt(&ok);
            // With entryCount() of 20, for example, the message reads "de 0 a 19".
            if (!ok || entry < 0 || entry >= entryCount())
                return bad(QStringLiteral("demonstrativo inválido: %1 (de 0 a %2)")
                               .arg(n)
                               .arg(entryCount() - 1));
            o.entries.append(entry);
        }
    }
    o.scope = parsed.scope().kind;
    o.scopeCode = parsed.scope().code;
    o.from = parsed.from();
    o.to = parsed.to();
    o.formats = parsed.formats();
    if (o.formats.html)
        return bad(QStringLiteral("html: o site é gerado pelo pacote (package --formats …,html)"));
    o.outDir = parsed.out();
    // Exactly one of --all and --statement is required. The comparison is true when both are given
    // (true == true) or neither is (false == false).
    if (o.all == !o.entries.isEmpty())
        return bad(QStringLiteral("informe --all ou --statement N[,N…]"));
    if (o.outDir.isEmpty())
        return bad(QStringLiteral("informe --out DIR"));
    o.userFilter = parsed.userFilter();
    // --all fills entries only after that test, so the indexes added here are never taken for a
    // --statement list.
    if (o.all)
        for (int i = 0; i < entryCount(); ++i)
            o.entries.append(i);
    return o;
}

// The steps are fixed: check the output folder, reattach connections, build the consolidation
// scope, reject an unknown or empty entity or group once, then run each entry.
int runStatementsBatch(Tdm &dm, const StatementRegistry &registry, BatchInteraction &interaction,
                       const StatementsBatchOptions &options, std::FILE *out)
{
    // The output folder must exist and take files.
    if (!QDir().mkpath(options.outDir)) {
        interaction.error(QStringLiteral("Erro"),
                          QStringLiteral("Não foi possível criar a pasta ") + options.outDir);
        return 1;
    }
    {
        // Opening a temporary file inside the folder proves it accepts files. QTemporaryFile
        // removes it when probe leaves this block.
        QTemporaryFile probe(QDir(options.outDir).filePath(QStringLiteral(".tessela-XXXXXX")));
        if (!probe.open()) {
            interaction.error(QStringLiteral("Erro"),
                              QStringLiteral("Não é possível gravar na pasta ") + options.outDir);
            return 1;
        }
    }
    interaction.setPublish(options.publish);
    // Server connections dropped since the last run are attached again first.
    try {
        // A database error here ends the run with 1 before any statement starts.
        reopenLostConnections(dm);
    } catch (const sql::Error &e) {
        showUserMessage(interaction, databaseFailureMessage(e.message()));
        return 1;
    }

    ConsolidationContext context;
    // The scope's user messages are relayed as message boxes: a warning kind gets the warning
    // icon, and every other kind gets the information icon.
    ConsolidationScope scope(dm.Conexao(), context, exerciseYear(dm.cli()),
                             [&](const UserMessage &m) {
                                 interaction.message(messageBox(m.kind == UserMessage::Kind::Warning
                                                                    ? MessageIcon::Warning
                                                                    : MessageIcon::Information,
                                                                m.title, m.text));
                             });
    scope.checkClosingAtStartUp();
    // An entity or group the exercise does not hold stops the whole run, once, as a wrong
    // argument (each statement would refuse it alike).
    const QString code = codeFromText(options.scopeCode);
    // codeFromText keeps the rightmost four digits without leading zeros, so "E-0042" is looked up
    // as "42". The error message repeats the code as typed. Exit code 2 matches that of bad
    // arguments.
    if ((options.scope == ScopeKind::Entidade && !entityName(dm.Conexao(), code))
        || (options.scope == ScopeKind::Grupo && !groupDescription(dm.Conexao(), code))) {
        interaction.error(QStringLiteral("Erro"),
                          (options.scope == ScopeKind::Entidade
                               ? QStringLiteral("A entidade %1 não existe neste exercício.")
                               : QStringLiteral("O grupo %1 não existe neste exercício."))
                              .arg(options.scopeCode));
        return 2;
    }
    // A group with no entity in this exercise stops the whole run too, with the refusal's own
    // text.
    if (options.scope == ScopeKind::Grupo) {
        if (const QString empty = emptyGroupRefusal(dm.Conexao(), code); !empty.isEmpty()) {
            interaction.error(QStringLiteral("Erro"), empty);
            return 2;
        }
    }
    // The closing scope caption is read once and set as a ClosingScopeOnly policy. A statement
    // outside it comes back as withheld, and the reason is added to its line.
    const QString closingScope = Publication::closingScopeCaption(dm.Conexao());
    // The runner gets an empty ModuleIni and no tipoChanged callback. It never calls
    // setAskOptions, so options not given by --answer take their declared defaults.
    StatementRunner runner(RunServices{dm,
                                       context,
                                       scope,
                                       interaction,
                                       registry,
                                       ModuleIni(),
                                       PublicationSettings{options.user, options.reservedUser, {}},
                                       {}});

    runner.publication().setScopePolicy(Publication::ScopePolicy::ClosingScopeOnly, closingScope);

    const QString year = dm.cli().Exercicio().trimmed();
    RunRequest request;
    request.userFilter = options.userFilter;
    request.tipo = options.scope;
    request.entityText = options.scope == ScopeKind::Entidade ? options.scopeCode : QString();
    request.groupText = options.scope == ScopeKind::Grupo ? options.scopeCode : QString();
    // Missing dates default to the whole exercise: for year Y, "01/01/Y" to "31/12/Y".
    request.startText = options.from.isEmpty() ? QStringLiteral("01/01/") + year : options.from;
    request.endText = options.to.isEmpty() ? QStringLiteral("31/12/") + year : options.to;
    // Only the answer "sim" to data_diario turns on the journal-date option; any other answer or
    // none leaves it off.
    request.dataDiario = interaction.answer(QStringLiteral("data_diario")) == QLatin1String("sim");
    request.options = interaction.answers();

    int failures = 0;
    int written = 0;
    int interruptedBy = 0; // SIGTERM or SIGINT: the statements not started are left out
    for (int entry : options.entries) {
        // The entry number is right-aligned in two columns, so entry 3 reads " 3 " followed by its
        // list text.
        const QString name
            = QStringLiteral("%1 %2").arg(entry, 2).arg(entryText(entry).simplified());
        // The signal is checked before each statement, so a signal stops the loop before the next
        // one starts.
        if ((interruptedBy = termination::signalReceived()) != 0)
            break;
        // Under --all, an entry that is not available is listed but not counted as a failure. An
        // entry asked for by number counts as one. The refusal below follows the same rule.
        if (!runner.available(entry)) {
            line(out, name + QStringLiteral(": não disponível nesta versão"));
            if (!options.all)
                ++failures;
            continue;
        }
        if (const QString why = batchRefusal(entry, options.userFilter, dm); !why.isEmpty()) {
            line(out, name + QStringLiteral(": recusado: ") + why);
            if (!options.all)
                ++failures;
            continue;
        }
        // The shown file name carries ".pdf" only when a PDF is written; otherwise it is the bare
        // base path.
        const QString base = QDir(options.outDir).filePath(fileCode(entry));
        const QString file = base + (options.formats.pdf ? QStringLiteral(".pdf") : QString());
        // The timer covers computing, writing files and publishing.
        QElapsedTimer timer;
        timer.start();
        request.entry = entry;
        CheckedPublication checked;
        QString note;
        try {
            // run is called with publish false, so the runner itself publishes nothing. The
            // presenter writes the files first and then publishes through publishChecked with the
            // PDF just written.
            const RunOutcome outcome = runner.run(
                request,
                [&](Statement &statement, const RunContext &run) {
                    // A screen-driven form computes its working file before the files are written,
                    // and its note is kept for the line.
                    if (screenDriven(statement))
                        note = runOwnScreenWithoutIt(statement);
                    writeStatementFiles(statement, run, fileCode(entry), options.formats, base);
                    checked = publishChecked(runner, statement, run, fileCode(entry),
                                             options.formats.pdf ? file : QString(),
                                             options.publish, options.force);
                },
                false);
            // Every outcome other than Printed ends as "interrompido" and a failure. The refusal
            // itself is shown through the interaction by the runner.
            if (outcome != RunOutcome::Printed) {
                line(out, name + QStringLiteral(": interrompido"));
                ++failures;
                continue;
            }
            // The withheld reason is joined to any note with "; ", and only when --publish was
            // given.
            if (options.publish && !checked.withheld.isEmpty())
                note += (note.isEmpty() ? QString() : QStringLiteral("; ")) + checked.withheld;
            // For example, an elapsed time of 1234 ms prints as "(1.23 s)", and any note follows
            // after "; ".
            const QString done = QStringLiteral("%1 -> %2 (%3 s)%4")
                                     .arg(name, file)
                                     .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 2)
                                     .arg(note.isEmpty() ? QString() : QStringLiteral("; ") + note);
            // The files are on disk, so written counts the statement even when its publication
            // fails below.
            ++written;
            // Asked to publish: a publication that failed or was refused fails the statement.
            if (options.publish && !checked.failure.isEmpty()) {
                line(out, done
                              + (checked.refused ? QStringLiteral("; publicação recusada: ")
                                                 : QStringLiteral("; publicação falhou: "))
                              + checked.failure);
                ++failures;
                continue;
            }
            line(out, done);
        } catch (const sql::Error &e) {
            // A database error that arrives with a pending signal is taken as the interruption:
            // the statement is marked interrompido, it is not counted as a failure, and the loop
            // ends.
            if ((interruptedBy = termination::signalReceived()) != 0) {
                line(out, name + QStringLiteral(": interrompido"));
                break;
            }
            showUserMessage(interaction, databaseFailureMessage(e.message()));
            line(out, name + QStringLiteral(": falhou"));
            ++failures;
        } catch (const std::exception &e) {
            interaction.error(QStringLiteral("Erro"), errorTextForUser(e));
            line(out, name + QStringLiteral(": falhou"));
            ++failures;
        }
    }
    line(out, QStringLiteral("%1 demonstrativo(s) gravado(s) em %2")
                  .arg(written)
                  .arg(QDir(options.outDir).absolutePath()));
    // The exit code is 128 plus the signal number, e.g. 130 for SIGINT (2) and 143 for SIGTERM
    // (15). It takes precedence over any failures.
    if (interruptedBy) {
        line(out,
             QStringLiteral("Interrompido (%1): os demonstrativos seguintes não foram emitidos")
                 .arg(QLatin1String(termination::signalName(interruptedBy))));
        return 128 + interruptedBy;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementrun.h"

#include "anexos.h"
#include "consolidation.h"
#include "datamodule.h"
#include "dates.h"
#include "exerciseyear.h"
#include "identitychecks.h"
#include "inifile.h"
#include "interaction.h"
#include "lookups.h"
#include "printedvalues.h"
#include "provider.h"
#include "reconnection.h"
#include "statementform.h"
#include "text.h"

#include <QDate>

namespace tessela::runs {

namespace {

// A statement whose figures add up from 1 January prints that period: a typed start that does
// not apply to it is said once, and the run's period starts on 1 January.
void coverFromJanuary(RunContext &run, const QString &name, Interaction &ui)
{
    // 1 January of the run's exercise, compared with the run's start date.
    const QDate january(run.exercise(), 1, 1);
    const QDate start = run.startDate();
    if (start == january)
        return;
    const QString format = QStringLiteral("dd/MM/yyyy");
    ui.information(QStringLiteral("Atenção"),
                   QStringLiteral("O %1 acumula desde %2: a data inicial %3 não se aplica a ele.")
                       .arg(name, january.toString(format), start.toString(format)));
    // Only the start is replaced; exercise, closing and end stay. With exercise 2024 and start
    // 01/03/2024, the user is told once and the period becomes 01/01/2024 to the same end.
    run.setDates(run.exercise(), run.closing(), january, run.endDate());
}

bool hasDigit(const QString &text)
{
    // Only ASCII digits count.
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// "dd/mm/yyyy" as typed into a date edit: blank when no digit was typed.
QDate typedDate(const QString &text)
{
    // The text is trimmed before parsing. The callers check hasDigit first and isValid after.
    return parseDisplayDate(text.trimmed());
}

} // namespace

QString askOption(const StatementOption &option, Tdm &dm, Interaction &interaction)
{
    // promptFrom, when set, builds the prompt from the data module; otherwise the fixed prompt is
    // used.
    const QString text = option.promptFrom ? option.promptFrom(dm) : option.prompt;
    if (option.choices.isEmpty()) {
        // An option without choices is typed freely: the proposed value is offered, else the
        // default. Cancelling gives the default.
        const std::optional<QString> typed = interaction.input(
            option.title, text, option.proposed.isEmpty() ? option.defaultValue : option.proposed);
        return typed ? *typed : option.defaultValue;
    }
    MessageRequest box;
    box.icon = option.icon;
    box.title = option.title;
    box.text = text;
    box.key = option.key;
    // The box shows only the option's own choices; a label is set only for choices that have one.
    box.buttons.clear();
    for (const OptionChoice &c : option.choices) {
        box.buttons.append(c.button);
        if (!c.label.isEmpty())
            box.labels.insert(c.button, c.label);
    }
    // The default value's choice is both the default and the escape button, so Escape also answers
    // with the default.
    if (const OptionChoice *byDefault = option.choice(option.defaultValue)) {
        box.defaultButton = byDefault->button;
        box.escapeButton = byDefault->button;
    }
    const OptionChoice *chosen = option.choiceOf(interaction.message(box));
    // A result that matches no choice falls back to the default value.
    return chosen ? chosen->value : option.defaultValue;
}

QString codeFromText(const QString &text)
{
    // Text with no digit gives an empty code, where normalizeEntity would give "0". "abc" gives
    // "", "0012" gives "12". An empty code in the context means no entity or group.
    if (!hasDigit(text))
        return {};
    return QString::number(SoDigitos(text, 4).toInt());
}

// The store lives in the "D" data folder. Both later members read m_services, so it must be
// declared before them in the class.
StatementRunner::StatementRunner(RunServices services)
    : m_services(std::move(services))
    , m_signatures(
          SignatureStore::fileNameIn(m_services.dm.paths().CaminhoSistema(QStringLiteral("D"))))
    , m_publication(m_services.dm, m_services.interaction, m_services.publication)
{}

int StatementRunner::exercise() const
{
    // 0 when the exercise year cannot be read.
    return tryExerciseYear(m_services.dm.cli()).value_or(0);
}

bool StatementRunner::available(int entry) const
{
    // Out-of-range entries are refused before entrySpec is consulted.
    if (entry < 0 || entry >= entryCount())
        return false;
    // Available only when the registry holds the form that the entry's spec names for this
    // exercise.
    return m_services.registry.contains(entrySpec(entry, exercise()).form);
}

QString StatementRunner::closingOnlyText()
{
    return QStringLiteral("Desmarque a opção \"Especificar Filtro diferente da finalização do "
                          "diário\".\nProcesso Cancelado!");
}

QString StatementRunner::notAvailableText(int entry)
{
    return QStringLiteral("O relatório \"") + entryText(entry).simplified()
           + QStringLiteral("\" ainda não está disponível nesta versão do Tessela.");
}

std::optional<RunContext> StatementRunner::prepare(const RunRequest &request, RunOutcome *outcome)
{
    Interaction &ui = m_services.interaction;
    Tdm &dm = m_services.dm;
    ConsolidationContext &context = m_services.context;
    // Every refusal goes through stop: it sets the reason when outcome is given and returns no
    // run.
    auto stop = [&](RunOutcome why) -> std::optional<RunContext> {
        if (outcome)
            *outcome = why;
        return std::nullopt;
    };

    // The scope the dialog keeps in the consolidation context: codes reduced to digits.
    context.userFilter = request.userFilter;
    // Each code is set only under the user filter with the matching kind. Otherwise it is cleared,
    // so a code from an earlier run does not linger.
    context.entityCode = request.userFilter && request.tipo == ScopeKind::Entidade
                             ? codeFromText(request.entityText)
                             : QString();
    context.groupCode = request.userFilter && request.tipo == ScopeKind::Grupo
                            ? codeFromText(request.groupText)
                            : QString();

    // 1. Fresh clauses; the place-and-date switch is remembered.
    RunContext run;
    run.entry = request.entry;
    // Written before any check, so the switch is remembered even when the run stops.
    m_services.moduleIni.writeBool(QStringLiteral("TESSELA"), QStringLiteral("DATA_DIARIO"),
                                   request.dataDiario);

    // 2. The entity whose signatures apply.
    const bool entityPanel = request.userFilter && request.tipo == ScopeKind::Entidade;
    if (entityPanel && isBlank(request.entityText)) {
        ui.warning(QStringLiteral("Atenção"), QStringLiteral("Informe a Entidade!"));
        return stop(RunOutcome::EntityMissing);
    }
    // A typed entity or group the exercise does not hold would print a statement with nothing
    // under its heading: refused before anything is read for it.
    if (entityPanel && !entityName(dm.Conexao(), context.entityCode)) {
        ui.warning(QStringLiteral("Atenção"),
                   QStringLiteral("A entidade %1 não existe neste exercício.")
                       .arg(request.entityText.trimmed()));
        return stop(RunOutcome::UnknownEntity);
    }
    const bool groupPanel = request.userFilter && request.tipo == ScopeKind::Grupo;
    // A blank group text passes this check.
    if (groupPanel && !isBlank(request.groupText)
        && !groupDescription(dm.Conexao(), context.groupCode)) {
        ui.warning(QStringLiteral("Atenção"),
                   QStringLiteral("O grupo %1 não existe neste exercício.")
                       .arg(request.groupText.trimmed()));
        return stop(RunOutcome::UnknownGroup);
    }
    // A group without members would add no condition: the whole municipality under its name.
    if (groupPanel) {
        // A non-empty text is the refusal, shown as it stands.
        if (const QString empty = emptyGroupRefusal(dm.Conexao(), context.groupCode);
            !empty.isEmpty()) {
            ui.warning(QStringLiteral("Atenção"), empty);
            return stop(RunOutcome::EmptyGroup);
        }
    }
    // An entity run uses the typed entity's number, so "0012" gives "12". Every other run uses
    // "0", the consolidated signatures.
    run.CodEMP = entityPanel ? QString::number(SoDigitos(request.entityText, 4).toInt())
                             : QStringLiteral("0");

    // 3. Signatures (a group's run names the group in the question).
    QString group;
    // The group is named "code - description", with the description trimmed, or by its code alone
    // when it has no description.
    if (!context.groupCode.isEmpty()) {
        group = context.groupCode;
        if (const std::optional<QString> description
            = groupDescription(dm.Conexao(), context.groupCode))
            group += QStringLiteral(" - ") + description->trimmed();
    }
    // False only when the user chose to define signatures now. The run stops so the caller can
    // open the signature dialog; m_asked keeps the question to once per key.
    if (!VerificaAssinatura(m_signatures, run.CodEMP, ui, m_asked, group))
        return stop(RunOutcome::DefineSignatures);
    // find ignores the filter VerificaAssinatura left. Regions and texts are copied only when a
    // record exists; otherwise the run keeps its defaults.
    if (const std::optional<SignatureRecord> r = m_signatures.find(run.CodEMP)) {
        run.RegiaoESQ = r->esquerda.faz;
        run.RegiaoCEN = r->centro.faz;
        run.RegiaoDIR = r->direita.faz;
        run.assinatura = m_signatures.assinaturas(run.CodEMP);
    }

    // 4. The place-and-date line.
    if (context.diaryClosed && request.dataDiario) {
        DataSet final(QStringLiteral("FINAL"));
        Provider(dm.Conexao())
            .fill(final, QStringLiteral("SELECT COALESCE(EMPRESA,0) AS EMPRESA, DATA FROM FINAL"));
        // The date comes from the dataset's current row; an empty FINAL gives a null value.
        const sql::Value data
            = final.isEmpty() ? sql::Value() : final.value(QStringLiteral("DATA"));
        DataSet &cli = dm.cdscliente();
        const QString cid
            = cli.isEmpty() ? QString() : cli.value(QStringLiteral("CID")).toString().trimmed();
        const QString est
            = cli.isEmpty() ? QString() : cli.value(QStringLiteral("EST")).toString().trimmed();
        // City and state come from the client record, so "X" and "Y" give "X/Y, " then the long
        // date and a full stop. An empty client record leaves both blank.
        run.DataFinalDiario = cid + QLatin1Char('/') + est + QStringLiteral(", ")
                              + longDate(data.toDate()) + QLatin1Char('.');
    }

    // 5. The typed period.
    QDate typedStart, typedEnd;
    // The period is checked only under the user filter. Otherwise the context dates are cleared
    // and the closing governs the period.
    if (request.userFilter) {
        // Text with no digit, such as a blank, counts as missing and is refused before parsing.
        if (!hasDigit(request.startText)) {
            ui.warning(QStringLiteral("Atenção"),
                       QStringLiteral("Digite a data inicial para os Anexos"));
            return stop(RunOutcome::StartDateMissing);
        }
        if (!hasDigit(request.endText)) {
            ui.warning(QStringLiteral("Atenção"),
                       QStringLiteral("Digite a data final para os Anexos"));
            return stop(RunOutcome::EndDateMissing);
        }
        const QDate start = typedDate(request.startText);
        const QDate end = typedDate(request.endText);
        // The message names the end text when the start is valid, else the start text. When both
        // are invalid, the start is reported.
        if (!start.isValid() || !end.isValid()) {
            ui.warning(QStringLiteral("Atenção"),
                       QStringLiteral("A data ")
                           + (start.isValid() ? request.endText : request.startText).trimmed()
                           + QStringLiteral(" não existe. Digite uma data válida para os Anexos."));
            return stop(RunOutcome::InvalidDate);
        }
        // An equal start and end are accepted.
        if (end < start) {
            ui.warning(QStringLiteral("Atenção"),
                       QStringLiteral("A data final (%1) é anterior à data inicial (%2). Corrija o "
                                      "período dos Anexos.")
                           .arg(request.endText.trimmed(), request.startText.trimmed()));
            return stop(RunOutcome::ReversedPeriod);
        }
        // The context keeps the dates as database text; the typed dates are kept for setDates.
        context.startDate = firebirdDateText(start);
        context.endDate = firebirdDateText(end);
        typedStart = start;
        typedEnd = end;
    } else {
        context.startDate.clear();
        context.endDate.clear();
    }

    // 6. Exercise, closing date, period.
    run.setDates(dm.cli().Exercicio().trimmed().toInt(), dm.closingDate(context), typedStart,
                 typedEnd);
    // "Período De 01/01/2024 Até 31/03/2024" under the user filter, otherwise "Finalizado em " and
    // the closing date.
    run.Periodo = request.userFilter ? QStringLiteral("Período De ") + request.startText.trimmed()
                                           + QStringLiteral(" Até ") + request.endText.trimmed()
                                     : QStringLiteral("Finalizado em ") + run.DATA_FIM();
    run.userFilter = request.userFilter;
    run.entityCode = context.entityCode;
    run.groupCode = context.groupCode;
    run.Usuario = m_services.publication.userCode;
    run.scope = &m_services.scope;
    run.SALVA_WEB = [this](const QString &code, const QString &title, const QString &period,
                           const report::Report &report) {
        // While held, each request overwrites any earlier one of the same run. The report pointer
        // must still be valid when publishHeld sends it.
        if (m_holdOwnPublication) {
            m_held = HeldPublication{code, title, period, &report};
            return;
        }
        // Otherwise the request is published at once and its result kept.
        m_lastPublication = m_publication.SALVA_WEB(code, title, period, report);
    };
    if (outcome)
        *outcome = RunOutcome::Printed;
    return run;
}

RunOutcome StatementRunner::run(const RunRequest &request, const Presenter &present, bool publish,
                                const std::function<void()> &computing)
{
    // Results and held requests of an earlier run are cleared.
    m_lastPublication = {};
    m_held.reset();
    // Without the run's own publication its caller writes the files and publishes them.
    m_holdOwnPublication = !publish;
    // Range, availability and closing-only checks come before reconnection and prepare, so these
    // refusals touch no database.
    if (request.entry < 0 || request.entry >= entryCount()) {
        m_services.interaction.information(QStringLiteral("Atenção"),
                                           QStringLiteral("Selecione um relatório."));
        return RunOutcome::NothingPicked;
    }
    if (!available(request.entry)) {
        m_services.interaction.information(QStringLiteral("Atenção"),
                                           notAvailableText(request.entry));
        return RunOutcome::NotAvailable;
    }
    // A statement that depends on the ledger closing alone prints the closing's scope: a scope of
    // the user's is refused whichever way the entry was reached (a click, the arrow keys, the
    // filter ticked after the pick).
    if (request.userFilter && dependsOnClosing(request.entry)) {
        m_services.interaction.warning(QStringLiteral("Atenção"), closingOnlyText());
        return RunOutcome::ClosingOnly;
    }
    // A server connection dropped since the last run is attached again first.
    reopenLostConnections(m_services.dm);
    RunOutcome outcome = RunOutcome::Printed;
    // outcome stays Printed unless prepare refuses and sets its reason.
    std::optional<RunContext> run = prepare(request, &outcome);
    if (!run)
        return outcome;

    // 8. The clauses of the entry (they refresh Tipo), the options, the form, its print,
    //    publication.
    const EntrySpec definition = entrySpec(request.entry, run->exercise());
    // The period is moved to 1 January before the clauses are built.
    if (definition.accumulatesFromJanuary)
        coverFromJanuary(*run, definition.name, m_services.interaction);
    const Clauses clauses = buildClauses(definition, m_services.scope);
    // A form that builds every clause itself still runs under this run's scope: its caption is
    // made current here, for the options that depend on it (the transfers outside the
    // consolidated scope).
    if (definition.clauses.isEmpty())
        m_services.scope.MontaFiltro(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
                                     QString(), QStringLiteral("AND"));
    run->VarFILTROR = clauses.VarFILTROR;
    run->VarFILTROD = clauses.VarFILTROD;
    run->VarFILTROF.clear();
    // Tipo is read after the clauses are built, and listeners are told of it.
    run->Tipo = m_services.scope.Tipo();
    if (m_services.tipoChanged)
        m_services.tipoChanged(run->Tipo);
    // Options are answered once Tipo is known, since an option's applies test receives the run.
    run->options = answerOptions(definition, *run, request.options);
    // The computing callback runs after the options are answered and before the form is created.
    if (computing)
        computing();

    std::unique_ptr<Statement> statement
        = m_services.registry.create(definition.form, m_services.dm, *run, m_services.interaction);
    // A form that builds clauses of its own refreshes the caption once more.
    if (m_services.scope.Tipo() != run->Tipo) {
        run->Tipo = m_services.scope.Tipo();
        if (m_services.tipoChanged)
            m_services.tipoChanged(run->Tipo);
    }
    // The publication is given the final caption before the statement is presented.
    m_publication.setScope(run->Tipo);
    present(*statement, *run);
    // Without publish, or for a screen-driven form, the run ends here; a held request waits for
    // the caller's publishPrinted.
    if (!publish || screenDriven(*statement))
        return RunOutcome::Printed;
    // An identity of the print that does not hold: published only when the user confirms.
    publishPrinted(*statement, *run, definition.code, definition.title, {},
                   [this](const QString &failed) {
                       // When publishing is not permitted, it answers true without asking.
                       // Otherwise the user is asked, with No as the default.
                       return !m_publication.PermitePublicar()
                              || m_services.interaction.question(
                                     QStringLiteral("Atenção"),
                                     QStringLiteral("O demonstrativo não confere: ") + failed
                                         + QStringLiteral(".\n\nPublicar assim mesmo?"),
                                     Buttons::YesNo, DialogButton::No)
                                     == DialogButton::Yes;
                   });
    return RunOutcome::Printed;
}

OptionValues StatementRunner::answerOptions(const EntrySpec &definition, const RunContext &run,
                                            const OptionValues &given)
{
    OptionValues answers;
    // Options are answered in definition order, and options whose applies test fails are skipped.
    // A given value is used only when accepted. Otherwise the user is asked, when asking is on and
    // the entry has no screen of its own, or the default is taken.
    for (const StatementOption &option : definition.options) {
        if (option.applies && !option.applies(m_services.dm, run))
            continue;
        if (given.contains(option.key) && option.accepts(given.value(option.key)))
            answers.insert(option.key, given.value(option.key));
        else if (m_askOptions && !definition.ownScreen)
            answers.insert(option.key, askOption(option, m_services.dm, m_services.interaction));
        else
            answers.insert(option.key, option.defaultValue);
    }
    return answers;
}

CheckedPublication StatementRunner::publishPrinted(Statement &statement, const RunContext &run,
                                                   const QString &fallbackCode,
                                                   const QString &fallbackTitle,
                                                   const QString &pdfFile,
                                                   const PublishDespite &despite)
{
    CheckedPublication out;
    // The statement's own code and title win; the fallbacks are used only when these are empty.
    const QString code = statement.code().isEmpty() ? fallbackCode : statement.code();
    // The identity checks are computed for every statement and returned even when publication is
    // skipped.
    out.checks = identityChecks(code, report::printedLines(statement.report()));
    // A form's own publication, held while the run printed, goes out with the file written.
    const auto publishHeld = [&] {
        if (!m_held)
            return;
        // The request is copied and cleared before publishing, so it goes out once, with the
        // written file.
        const HeldPublication held = *m_held;
        m_held.reset();
        m_publication.setScope(run.Tipo);
        m_lastPublication
            = m_publication.SALVA_WEB(held.code, held.title, held.period, *held.report, pdfFile);
    };
    // Screen-driven forms skip the identity gate; only their held request is published.
    if (screenDriven(statement)) {
        publishHeld();
        if (m_lastPublication.failed())
            out.failure = m_lastPublication.reason;
        else if (m_lastPublication.status == PublicationResult::Status::Withheld)
            out.withheld = m_lastPublication.reason;
        return out;
    }
    if (const QString failed = failedChecksText(out.checks);
        !failed.isEmpty() && !(despite && despite(failed))) {
        out.refused = true;
        out.failure = QStringLiteral("identidade não confere: ") + failed;
        m_lastPublication = {PublicationResult::Status::Declined, out.failure};
        return out;
    }
    if (SelfPublishingForm *form = selfPublishing(statement)) {
        // The hold is cleared first, so only what publishPrint hands to SALVA_WEB now can be held
        // and sent with the file.
        m_held.reset();
        form->publishPrint();
        publishHeld();
    } else if (!code.isEmpty()) {
        m_publication.setScope(run.Tipo);
        m_lastPublication = m_publication.SALVA_WEB(
            code, statement.title().isEmpty() ? fallbackTitle : statement.title(), run.Periodo,
            statement.report(), pdfFile);
    }
    // A failure and a withheld publication are reported apart; a published result sets neither.
    if (m_lastPublication.failed())
        out.failure = m_lastPublication.reason;
    else if (m_lastPublication.status == PublicationResult::Status::Withheld)
        out.withheld = m_lastPublication.reason;
    return out;
}

} // namespace tessela::runs

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexos.h"
#include "identitychecks.h"
#include "moduleini.h"
#include "publication.h"
#include "runcontext.h"
#include "signaturestore.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessela {

class ConsolidationScope;
class Interaction;
class StatementRegistry;
class Statement;
class Tdm;
struct ConsolidationContext;

namespace runs {

// The consolidation choice of ComboTipo.
enum class ScopeKind { Consolidado, Entidade, Grupo };

// What the selection dialog's controls say when "Imprimir" is pressed (the batch fills the same).
struct RunRequest
{
    int entry = -1;          // the highlighted list entry
    bool userFilter = false; // CheckFiltro
    ScopeKind tipo = ScopeKind::Consolidado;
    QString entityText;      // editempresa as typed
    QString groupText;       // edgrupo as typed
    QString startText;       // DtIni as shown: "dd/mm/yyyy", "  /  /    " when empty
    QString endText;         // DtFim
    bool dataDiario = false; // CheckDataDiario
    // Answers given to the statement's declared options (the batch's --answer, the package's and
    // the desk's answers for the whole run); an option not given is asked (a window) or takes
    // its default.
    OptionValues options;
};

// Why a run stopped before or instead of printing.
enum class RunOutcome {
    Printed,          // the statement was computed and presented
    NothingPicked,    // no entry is highlighted
    NotAvailable,     // its form arrives with a later version
    EntityMissing,    // "Informe a Entidade!"
    DefineSignatures, // the user wants to define signatures first
    StartDateMissing, // "Digite a data inicial para os Anexos"
    EndDateMissing,   // "Digite a data final para os Anexos"
    InvalidDate,      // a typed date that does not exist
    ReversedPeriod,   // the final date before the initial one
    UnknownEntity,    // a typed entity the exercise does not hold
    UnknownGroup,     // a typed entity group the exercise does not hold
    EmptyGroup,       // a group with no entity in this exercise
    ClosingOnly,      // a statement of the ledger closing alone asked under a scope of the user's
};

// Who the run serves, shared by the dialog and the batch.
struct RunServices
{
    Tdm &dm;
    ConsolidationContext &context;
    ConsolidationScope &scope;
    Interaction &interaction;
    const StatementRegistry &registry;
    ModuleIni moduleIni; // Tessela.ini ([TESSELA] DATA_DIARIO); null: not kept
    PublicationSettings publication;
    std::function<void(const QString &)> tipoChanged; // the main window's caption follows Tipo
};

// The code of a typed entity or group: its digits, the rightmost four, without leading zeros;
// empty when the text holds no digit. Letters and anything else never reach SQL.
QString codeFromText(const QString &text);

// Asks one declared option through the interaction with its words and buttons: the chosen value,
// or the default when the box is closed without an answer.
QString askOption(const StatementOption &option, Tdm &dm, Interaction &interaction);

// The run of one statement, steps 1 to 8 of "Imprimir", without any window: the dialog and the
// batch present the statement their own way (preview, or PDF file).
// What became of a printed statement's publication: the identity checks of its print, whether a
// check failed and the publication was not made, and why it was refused or failed (empty when it
// went well or nothing was to publish).
struct CheckedPublication
{
    std::vector<IdentityCheck> checks;
    bool refused = false;
    QString failure;
    QString withheld; // not published, by the portal's scope rule, and why
};

// Whether a print whose identities do not hold (`failed` names them) is published all the same:
// the window asks, the batch follows --force.
using PublishDespite = std::function<bool(const QString &failed)>;

class StatementRunner
{
public:
    using Presenter = std::function<void(Statement &statement, const RunContext &run)>;

    explicit StatementRunner(RunServices services);

    SignatureStore &signatures() { return m_signatures; }
    // Whether the statement's options not given in the request are asked through the
    // interaction (the selection dialog) or take their declared default (the batch, the
    // package, the desk).
    void setAskOptions(bool ask) { m_askOptions = ask; }
    // The entities already asked whether to define signatures, kept by whoever lives as long as
    // the program (the main window), so that the question comes once per entity per program run;
    // by default the runner's own.
    void shareAskedSignatures(QSet<QString> *asked) { m_asked = asked ? asked : &m_ownAsked; }
    Publication &publication() { return m_publication; }
    // What became of the last run's publication (None when it published nothing).
    const PublicationResult &lastPublication() const { return m_lastPublication; }
    const RunServices &services() const { return m_services; }

    // The form of the entry in this exercise is registered.
    bool available(int entry) const;
    int exercise() const;

    // The whole run: the not-available message when the form does not exist (and nothing else);
    // otherwise the run fields (steps 1 to 6), the clauses, the form, present() and, when publish
    // is true, publication: the run's own, or the form's publishPrint() for a form that publishes
    // itself (forms with a screen of their own publish from it). Refusals are shown through
    // the interaction; errors of the statement reach the caller. beforePresent runs once the
    // fields are set (the dialog shows its wait window there).
    RunOutcome run(const RunRequest &request, const Presenter &present, bool publish = true,
                   const std::function<void()> &computing = {});

    // The publication of a printed statement, the same on every road (the dialog, the batch, the
    // package): the identity checks of the print; a form worked through its own screen is left
    // as its screen left it; a print whose checks fail is published only when `despite` agrees;
    // then the form's own publication or the run's, with the PDF written (when not empty: that
    // file is the one stored and audited). `fallbackCode` and `fallbackTitle` name a form without
    // a code or title of its own.
    CheckedPublication publishPrinted(Statement &statement, const RunContext &run,
                                      const QString &fallbackCode, const QString &fallbackTitle,
                                      const QString &pdfFile, const PublishDespite &despite);

    // Steps 1 to 6 alone: the run fields, or the refusal.
    std::optional<RunContext> prepare(const RunRequest &request, RunOutcome *outcome);

    // The answers of the options the entry declares and that apply to this run (its fields and
    // clauses set): the value given, else — when the services ask — the user's answer (a closed
    // box gives the default), else the default. A form worked through its own screen is never
    // asked here: its screen asks.
    OptionValues answerOptions(const EntrySpec &definition, const RunContext &run,
                               const OptionValues &given);

    // The refusal of a statement that depends on the ledger closing alone under a scope of the
    // user's.
    static QString closingOnlyText();
    // The message of an entry whose statement is not available yet.
    static QString notAvailableText(int entry);

private:
    RunServices m_services;
    SignatureStore m_signatures;
    QSet<QString> m_ownAsked;
    QSet<QString> *m_asked = &m_ownAsked;
    Publication m_publication;
    PublicationResult m_lastPublication;
    bool m_askOptions = false;
    // A form's own publication (RunContext::SALVA_WEB) during a run whose caller writes the PDF
    // and publishes through publishPrinted: held until then, so that the file the run wrote is
    // the one published, never a second render.
    struct HeldPublication
    {
        QString code;
        QString title;
        QString period;
        const report::Report *report = nullptr;
    };
    bool m_holdOwnPublication = false;
    std::optional<HeldPublication> m_held;
};

} // namespace runs
} // namespace tessela

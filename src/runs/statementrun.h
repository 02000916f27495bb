#pragma once

#include "moduleini.h"
#include "publication.h"
#include "runcontext.h"
#include "signaturestore.h"

#include <QString>

#include <functional>
#include <optional>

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

// The run of one statement, steps 1 to 8 of "Imprimir", without any window: the dialog and the
// batch present the statement their own way (preview, or PDF file).
class StatementRunner
{
public:
    using Presenter = std::function<void(Statement &statement, const RunContext &run)>;

    explicit StatementRunner(RunServices services);

    SignatureStore &signatures() { return m_signatures; }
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

    // Steps 1 to 6 alone: the run fields, or the refusal.
    std::optional<RunContext> prepare(const RunRequest &request, RunOutcome *outcome);

    // The message of an entry whose statement is not available yet.
    static QString notAvailableText(int entry);

private:
    RunServices m_services;
    SignatureStore m_signatures;
    Publication m_publication;
    PublicationResult m_lastPublication;
};

} // namespace runs
} // namespace tessela

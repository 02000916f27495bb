// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "interaction.h"
#include "publications.h"
#include "statementform.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

namespace tessela {

class Tdm;
struct RunContext;

// One clause the run builds with the filter builder before the form is created: aliases for the
// link group, the link and the entity, the date column (empty: none) and the start keyword.
struct ClauseSpec
{
    QString groupAlias;
    QString linkAlias;
    QString entityAlias;
    QString dateColumn;
    QString keyword;
    bool operator==(const ClauseSpec &) const = default;
};

// The revenue (R) or expenditure (D) clause of the run.
enum class ClauseSide { R, D };

struct ClauseStep
{
    ClauseSide side = ClauseSide::D;
    ClauseSpec definition;
};

// One answer of an option: its stable value ("inicial"), the caption of its button ("&Inicial")
// and the button of the box that gives it.
struct OptionChoice
{
    QString value;
    QString label;
    DialogButton button = DialogButton::None;
};

// A choice of the user that changes what a statement computes or prints, declared by the
// statement and asked before its run (never from inside its computation). The window asks it in
// a box with these words and buttons (or an input box when it has no choices); closing the box
// gives the default. The batch takes `--answer key=value`; the package and the desk take the
// answers once for the whole run.
struct StatementOption
{
    QString key;         // "previsao": stable, the batch's --answer key
    QString title;       // the box's title
    QString prompt;      // its text (or the input box's prompt)
    QString description; // one line for the batch's help
    MessageIcon icon = MessageIcon::Question;
    QList<OptionChoice> choices; // empty: a text typed in an input box
    QString defaultValue;        // the answer of a closed box, and of the batch when not given
    QString proposed;            // the text an input box proposes (empty: defaultValue)
    // The box's text read from the exercise when it depends on it (the examples of Anexo 11);
    // empty: `prompt`.
    std::function<QString(Tdm &dm)> promptFrom;
    // Whether the run asks it at all (the transfers only outside the consolidated scope, the
    // title only for some states at the year's end); empty: always. Read once the run's fields
    // and clauses are set.
    std::function<bool(Tdm &dm, const RunContext &run)> applies;

    // The choice of a value, or null (a text option, or a value it does not accept).
    const OptionChoice *choice(const QString &value) const;
    const OptionChoice *choiceOf(DialogButton button) const;
    // Whether the value is one this option accepts (any text for a text option).
    bool accepts(const QString &value) const;
    // The values accepted, for the help: "inicial|atualizada" or "texto".
    QString valuesText() const;
};

// The form that prints an entry in a range of exercises (both ends included): up to 2008 the
// balance statements are the old models; Anexo 17 before 2007 is the 2006 form.
struct StatementModel
{
    int firstYear = 0;
    int lastYear = 9999;
    QString form;       // "TFrmAnexo01", "TFrmBalancoOrcamentario" …
    QString reportName; // "Relatorio", "Relatorio12" …; empty for forms with a screen of their own
    QList<ClauseStep> clauses; // built in this order before the form is created
    StatementFactory factory;
    QList<StatementOption> options; // asked in this order
    bool screenDriven = false;      // shown modally through a screen of its own (Anexos 16, 17)
    bool publishesItself = false;   // publishes its print itself (Anexo 17, the analysis)

    bool serves(int exercise) const { return exercise >= firstYear && exercise <= lastYear; }
};

// Everything the program knows of one statement of the selection list, in one place: the list
// texts, the forms by exercise with their clauses and options, the publication, whether it
// depends on the ledger closing and its working file. The selection list, the batch's help, the
// package, the desk, the site and the benchmarks read it.
struct StatementDescriptor
{
    int entry = -1;                // position in the selection list
    QString listText;              // as the list first shows it
    QString listTextClosing;       // after the user filter is switched off (empty: listText)
    bool dependsOnClosing = false; // refuses a scope or period of the user's
    // Its figures add up from 1 January to the period's end whatever start is typed (the
    // budget execution to date); false when they cover the typed period alone (Anexo 02A's
    // revenue collected in the period). The run prints the period the figures cover.
    bool accumulatesFromJanuary = true;
    StatementPublication publication; // code empty: not published (Anexo 16)
    QString fileCode;                 // the PDF's name; empty: the publication code
    QString workingFile;              // "ANEXO16.XML" for the debt statements; empty otherwise
    std::vector<StatementModel> models;

    // The model for an exercise, or null.
    const StatementModel *model(int exercise) const;
    // The name of the files a run writes: fileCode, else the publication code.
    QString outputCode() const { return fileCode.isEmpty() ? publication.code : fileCode; }
    // The options of every model, each key once, in the order they are first declared.
    QList<StatementOption> allOptions() const;
};

// The statements there are, by entry. Filled once by the statement families, then only read.
class StatementCatalog
{
public:
    void add(StatementDescriptor descriptor);
    int size() const { return int(m_entries.size()); }
    // The descriptor of an entry, or null.
    const StatementDescriptor *find(int entry) const;
    // Throws std::out_of_range for an entry the catalog does not hold.
    const StatementDescriptor &at(int entry) const;
    const std::vector<StatementDescriptor> &entries() const { return m_entries; }
    // Registers every model's form by name (the registry creates it, and names it with its
    // descriptor's publication).
    void registerForms(StatementRegistry &registry) const;

private:
    std::vector<StatementDescriptor> m_entries; // ordered by entry
};

// Shorthands for the families' descriptors.
ClauseSpec clauseSpec(const char *group, const char *link, const char *entity, const char *date,
                      const char *keyword);
inline ClauseStep revenueClause(const ClauseSpec &c)
{
    return {ClauseSide::R, c};
}
inline ClauseStep expenditureClause(const ClauseSpec &c)
{
    return {ClauseSide::D, c};
}

// The options several statements share.
namespace options {
// "previsao": the initial or the updated revenue forecast (Anexo 10, the budget balance).
StatementOption previsao();
// The line under the title of a statement that printed one forecast or the other: "Previsão
// atualizada" or "Previsão inicial".
QString previsaoCaption(bool atualizada);
// "titulo": the title typed for a balance statement of an entity of MA or MS at the year's end;
// `padrao` is the text the box proposes and the title of a closed box or of a run not given one.
StatementOption titulo(const QString &padrao,
                       std::function<bool(Tdm &dm, const RunContext &run)> applies);
} // namespace options

} // namespace tessela

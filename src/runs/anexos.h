// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

namespace tessela {

class ConsolidationScope;

namespace runs {

// The twenty-one statements of the selection list, by index, and what a run of each needs: the
// filter clauses built before the form is created, the form by exercise, its report, and its
// publication code and title.

inline constexpr int EntryCount = 21;

// The list text of an entry as the dialog first shows it.
QString entryText(int index);
// The text entries 12 to 17 and 19 take back when the user filter is switched off.
QString entryTextWithClosing(int index);
// The text of those entries while the user filter is on.
QString entryTextWithUserFilter();
// Entries 12 to 17 and 19: they depend on the ledger closing and refuse the user filter.
bool dependsOnClosing(int index);

// One MontaFiltro call: aliases for the link group, the link and the entity, the date column
// (empty: none) and the start keyword.
struct ClauseSpec
{
    QString groupAlias;
    QString linkAlias;
    QString entityAlias;
    QString dateColumn;
    QString keyword;
    bool operator==(const ClauseSpec &) const = default;
};

// The revenue (R) or expenditure (D) clause.
enum class ClauseSide { R, D };

struct ClauseStep
{
    ClauseSide side = ClauseSide::D;
    ClauseSpec definition;
};

// What a run of one entry does in a given exercise.
struct EntrySpec
{
    int index = -1;
    QList<ClauseStep> clauses; // in the order they are built
    QString form;              // "TFrmAnexo01", "TFrmBalancoOrcamentario" …
    QString reportName;     // "Relatorio", "Relatorio12" …; empty for forms with their own screen
    bool ownScreen = false; // shown modally (Anexos 16 and 17)
    bool publishesItself = false; // Anexo 17 and the analysis
    QString code;                 // publication code; empty for Anexo 16
    QString title;                // publication title
};

// The definition of an entry for an exercise (up to 2008 the old balance models; Anexo 17 before
// 2007 the 2006 form). Throws std::out_of_range for an index outside 0..20.
EntrySpec entrySpec(int index, int exercise);

// The name of the PDF a batch run writes: the publication code, or "BAL_ANX16" for Anexo 16.
QString fileCode(int index);

// The clauses of an entry, built in its order with the filter builder (which refreshes Tipo).
struct Clauses
{
    QString VarFILTROR;
    QString VarFILTROD;
};
Clauses buildClauses(const EntrySpec &definition, ConsolidationScope &scope);

} // namespace runs
} // namespace tessela

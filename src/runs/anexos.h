// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementdescriptor.h"

#include <QList>
#include <QString>

namespace tessela {

class ConsolidationScope;

namespace runs {

// The statements of the selection list, by index, read from their descriptors (the statement
// catalog): what a run of each needs — the filter clauses built before the form is created, the
// form by exercise, its report, and its publication code and title.

// How many entries the list has (0 … entryCount() − 1).
int entryCount();
// The descriptor of an entry; throws std::out_of_range outside the list.
const StatementDescriptor &descriptorOf(int index);

// The list text of an entry as the dialog first shows it.
QString entryText(int index);
// The text the entries that depend on the ledger closing take back when the user filter is
// switched off.
QString entryTextWithClosing(int index);
// The text of those entries while the user filter is on.
QString entryTextWithUserFilter();
// The entries that depend on the ledger closing and refuse the user filter.
bool dependsOnClosing(int index);

// What a run of one entry does in a given exercise.
struct EntrySpec
{
    int index = -1;
    QList<ClauseStep> clauses; // in the order they are built
    QString form;              // "TFrmAnexo01", "TFrmBalancoOrcamentario" …
    QString reportName;     // "Relatorio", "Relatorio12" …; empty for forms with their own screen
    bool ownScreen = false; // shown modally (Anexos 16 and 17)
    bool publishesItself = false;       // Anexo 17 and the analysis
    QString code;                       // publication code; empty for Anexo 16
    QString title;                      // publication title
    QList<StatementOption> options;     // asked before the run, in order
    QString name;                       // its list text's name: "Anexo 01", "Balanço e Análise"
    bool accumulatesFromJanuary = true; // its figures ignore a typed start (from 1 January)
};

// The definition of an entry for an exercise (up to 2008 the old balance models; Anexo 17 before
// 2007 the 2006 form). Throws std::out_of_range for an index outside the list.
EntrySpec entrySpec(int index, int exercise);

// The name of the files a run writes: the publication code, or "BAL_ANX16" for Anexo 16.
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

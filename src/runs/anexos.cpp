// SPDX-License-Identifier: GPL-3.0-or-later

#include "anexos.h"

#include "availablestatements.h"
#include "consolidation.h"

#include <stdexcept>

namespace tessela::runs {

int entryCount()
{
    // Valid indices run from 0 to entryCount() − 1.
    return statementCatalog().size();
}

const StatementDescriptor &descriptorOf(int index)
{
    return statementCatalog().at(index);
}

QString entryText(int index)
{
    // find returns null for an index outside the list, so this returns an empty string rather than
    // throwing.
    const StatementDescriptor *d = statementCatalog().find(index);
    return d ? d->listText : QString();
}

QString entryTextWithClosing(int index)
{
    const StatementDescriptor *d = statementCatalog().find(index);
    if (!d)
        return {};
    // An entry without its own closing text falls back to its ordinary list text.
    return d->listTextClosing.isEmpty() ? d->listText : d->listTextClosing;
}

QString entryTextWithUserFilter()
{
    return QStringLiteral(
        "(Não Disponivel - Esse relatório depende exclusivamente da finalização do diário)");
}

bool dependsOnClosing(int index)
{
    const StatementDescriptor *d = statementCatalog().find(index);
    return d && d->dependsOnClosing;
}

EntrySpec entrySpec(int index, int exercise)
{
    const StatementDescriptor &d = descriptorOf(index);
    const StatementModel *m = d.model(exercise);
    // An index outside the list fails in descriptorOf. An exercise the entry has no model for
    // fails here with std::out_of_range.
    if (!m)
        throw std::out_of_range("demonstrativo sem definição para o exercício");
    EntrySpec e;
    e.index = index;
    e.code = d.publication.code;
    e.title = d.publication.title;
    e.clauses = m->clauses;
    e.form = m->form;
    e.reportName = m->reportName;
    e.ownScreen = m->screenDriven;
    e.publishesItself = m->publishesItself;
    e.options = m->options;
    // The part before the first " - ", trimmed. For example, "Anexo 01 - …" gives "Anexo 01", and
    // a text with no " - " is kept whole.
    e.name = d.listText.section(QStringLiteral(" - "), 0, 0).trimmed();
    e.accumulatesFromJanuary = d.accumulatesFromJanuary;
    return e;
}

QString fileCode(int index)
{
    return descriptorOf(index).outputCode();
}

Clauses buildClauses(const EntrySpec &definition, ConsolidationScope &scope)
{
    Clauses out;
    // Steps are built in their listed order. Each step overwrites its side, so the last R step and
    // the last non-R step are the values returned.
    for (const ClauseStep &step : definition.clauses) {
        const ClauseSpec &c = step.definition;
        const QString clause
            = scope.MontaFiltro(c.groupAlias, c.linkAlias, c.entityAlias, c.dateColumn, c.keyword);
        (step.side == ClauseSide::R ? out.VarFILTROR : out.VarFILTROD) = clause;
    }
    return out;
}

} // namespace tessela::runs

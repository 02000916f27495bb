// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementdescriptor.h"
#include "statementform.h"

#include <memory>

namespace tessela {

// The factory of a statement form: the registry creates it as every form is constructed, from
// the data module, the run and the interaction.
template <typename Form>
StatementFactory formFactory()
{
    return
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<Form>(dm, run, interaction);
        };
}

// A model of a statement printed by `Form` (named `formName`) in every exercise, with the
// clauses the run builds before creating it and the report it prints.
template <typename Form>
StatementModel formModel(const QString &formName, const QString &reportName,
                         QList<ClauseStep> clauses = {}, QList<StatementOption> options = {})
{
    StatementModel m;
    m.form = formName;
    m.reportName = reportName;
    m.clauses = std::move(clauses);
    m.factory = formFactory<Form>();
    m.options = std::move(options);
    return m;
}

// The same model for a range of exercises only (both ends included).
inline StatementModel forYears(StatementModel model, int firstYear, int lastYear)
{
    model.firstYear = firstYear;
    model.lastYear = lastYear;
    return model;
}

// A statement printed by one form in every exercise: its entry, list text and publication.
inline StatementDescriptor singleFormStatement(int entry, const char *listText, const char *code,
                                               const char *title, StatementModel model)
{
    StatementDescriptor d;
    d.entry = entry;
    d.listText = QString::fromUtf8(listText);
    d.publication = {QString::fromUtf8(code), QString::fromUtf8(title)};
    d.models.push_back(std::move(model));
    return d;
}

// Registers the forms of a family's descriptors, for a registry filled with one family alone.
inline void registerDescribed(void (*describe)(StatementCatalog &), StatementRegistry &registry)
{
    StatementCatalog catalog;
    describe(catalog);
    catalog.registerForms(registry);
}

} // namespace tessela

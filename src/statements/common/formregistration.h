// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <memory>

namespace tessela {

// Registers a statement form under its name: the registry then creates it as every form is
// constructed, from the data module, the run and the interaction.
template <typename Form>
void registerForm(StatementRegistry &registry, const QString &formName)
{
    registry.add(
        formName,
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<Form>(dm, run, interaction);
        });
}

} // namespace tessela

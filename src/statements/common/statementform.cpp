// SPDX-License-Identifier: GPL-3.0-or-later

#include "statementform.h"

#include "datamodule.h"

#include <stdexcept>

namespace tessela {

ScreenDrivenForm *screenDriven(Statement &statement)
{
    // Null when the statement does not implement ScreenDrivenForm; callers use it to test for that
    // capability.
    return dynamic_cast<ScreenDrivenForm *>(&statement);
}

SelfPublishingForm *selfPublishing(Statement &statement)
{
    return dynamic_cast<SelfPublishingForm *>(&statement);
}

void StatementRegistry::add(const QString &formName, StatementFactory factory,
                            StatementPublication publication)
{
    // A second add under the same form name replaces the first factory and publication.
    m_factories[formName] = {std::move(factory), std::move(publication)};
}

bool StatementRegistry::contains(const QString &formName) const
{
    return m_factories.count(formName) > 0;
}

std::unique_ptr<Statement> StatementRegistry::create(const QString &formName, Tdm &dm,
                                                     const RunContext &run,
                                                     Interaction &interaction) const
{
    // An unregistered name throws out_of_range. A null form from the factory is returned as is.
    const auto it = m_factories.find(formName);
    if (it == m_factories.end())
        throw std::out_of_range("formulário de demonstrativo não registrado: "
                                + formName.toStdString());
    std::unique_ptr<Statement> form = it->second.factory(dm, run, interaction);
    // The publication is set only when its code is non-empty, so a form registered with Anexo 16's
    // empty publication keeps whatever it holds on its own.
    if (form && !it->second.publication.code.isEmpty())
        form->setPublication(it->second.publication);
    return form;
}

QStringList StatementRegistry::formNames() const
{
    QStringList names;
    for (const auto &entry : m_factories)
        names.append(entry.first);
    return names;
}

bool estadoMAouMS(Tdm &dm)
{
    // The state is trimmed and upper-cased before the comparison, so " ms" also counts as MS.
    const QString est = dm.cli().Estado().trimmed().toUpper();
    return est == QLatin1String("MA") || est == QLatin1String("MS");
}

} // namespace tessela

#include "debtstatements.h"

#include "statementform.h"
#include "uanexo16.h"
#include "uanexo17.h"

namespace tessela::debt {

namespace {

template <typename Form>
StatementFactory factory()
{
    return
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<Form>(dm, run, interaction);
        };
}

} // namespace

void registerDebtStatements(StatementRegistry &registry)
{
    registry.add(QStringLiteral("TFrmAnexo16"), factory<TFrmAnexo16>());
    registry.add(QStringLiteral("TFrmAnexo17"), factory<TFrmAnexo17>());
    registry.add(QStringLiteral("TFrmAnexo17_2006"), factory<TFrmAnexo17_2006>());
}

} // namespace tessela::debt

#include "budgetstatements.h"

#include "statementform.h"
#include "uanexo01.h"
#include "uanexo10.h"
#include "uanexo11.h"
#include "uanexo18.h"

namespace tessela::budget {

void registerBudgetStatements(StatementRegistry &registry)
{
    registry.add(
        QStringLiteral("TFrmAnexo01"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmAnexo01>(dm, run, interaction);
        });
    registry.add(
        QStringLiteral("TFrmAnexo10"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmAnexo10>(dm, run, interaction);
        });
    registry.add(
        QStringLiteral("TFrmAnexo11"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmAnexo11>(dm, run, interaction);
        });
    registry.add(
        QStringLiteral("TFrmAnexo18"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmAnexo18>(dm, run, interaction);
        });
}

} // namespace tessela::budget

#include "balancestatements.h"

#include "statementform.h"
#include "uanalise.h"
#include "uanexo12.h"
#include "ubalancoorcamentario.h"

namespace tessela::balance {

void registerBalanceStatements(StatementRegistry &registry)
{
    registry.add(
        QStringLiteral("TFrmBalancoOrcamentario"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmBalancoOrcamentario>(dm, run, interaction);
        });
    registry.add(
        QStringLiteral("TFrmAnexo12"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmAnexo12>(dm, run, interaction);
        });
    registry.add(
        QStringLiteral("TFrmAnalise"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmAnalise>(dm, run, interaction);
        });
}

} // namespace tessela::balance

#include "situacaostatements.h"

#include "statementform.h"
#include "usituacao.h"

namespace tessela::situacao {

void registerSituacaoStatements(StatementRegistry &registry)
{
    registry.add(
        QStringLiteral("TFrmSituacao"),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<TFrmSituacao>(dm, run, interaction);
        });
}

} // namespace tessela::situacao

#include "programmestatements.h"

#include "statementform.h"
#include "uanexo06.h"
#include "uanexo07.h"
#include "uanexo08.h"
#include "uanexo09.h"

namespace tessela::programme {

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

void registerProgrammeStatements(StatementRegistry &registry)
{
    registry.add(QStringLiteral("TFrmAnexo06"), factory<TFrmAnexo06>());
    registry.add(QStringLiteral("TFrmAnexo07"), factory<TFrmAnexo07>());
    registry.add(QStringLiteral("TFrmAnexo08"), factory<TFrmAnexo08>());
    registry.add(QStringLiteral("TFrmAnexo09"), factory<TFrmAnexo09>());
}

} // namespace tessela::programme

#include "budgetstatements.h"

#include "statementform.h"
#include "uanexo01.h"
#include "uanexo02a.h"
#include "uanexo02despesa.h"
#include "uanexo10.h"
#include "uanexo11.h"
#include "uanexo18.h"

namespace tessela::budget {

namespace {

template <typename Form>
void add(StatementRegistry &registry, const char *formName)
{
    registry.add(
        QString::fromLatin1(formName),
        [](Tdm &dm, const RunContext &run, Interaction &interaction) -> std::unique_ptr<Statement> {
            return std::make_unique<Form>(dm, run, interaction);
        });
}

} // namespace

void registerBudgetStatements(StatementRegistry &registry)
{
    add<TFrmAnexo01>(registry, "TFrmAnexo01");
    add<TFrmAnexo02A>(registry, "TFrmAnexo02A");
    add<TFrmAnexo02B>(registry, "TFrmAnexo02B");
    add<TFrmAnexo02C>(registry, "TFrmAnexo02C");
    add<TFrmAnexo02D>(registry, "TFrmAnexo02D");
    add<TFrmAnexo02E>(registry, "TFrmAnexo02E");
    add<TFrmAnexo10>(registry, "TFrmAnexo10");
    add<TFrmAnexo11>(registry, "TFrmAnexo11");
    add<TFrmAnexo18>(registry, "TFrmAnexo18");
}

} // namespace tessela::budget

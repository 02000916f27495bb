#include "balancestatements.h"

#include "statementform.h"
#include "uanalise.h"
#include "uanexo12.h"
#include "uanexo13.h"
#include "uanexo14.h"
#include "uanexo15.h"
#include "ubalancofinanceiro.h"
#include "ubalancoorcamentario.h"
#include "ubalancopatrimonialbal.h"
#include "ubalancovariacao.h"

namespace tessela::balance {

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

void registerBalanceStatements(StatementRegistry &registry)
{
    add<TFrmBalancoOrcamentario>(registry, "TFrmBalancoOrcamentario");
    add<TFrmAnexo12>(registry, "TFrmAnexo12");
    add<TFrmBalancoFinanceiro>(registry, "TFrmBalancoFinanceiro");
    add<TFrmBalancoPatrimonialBal>(registry, "TFrmBalancoPatrimonialBal");
    add<TFrmBalancoVariacao>(registry, "TFrmBalancoVariacao");
    add<TFrmAnexo13>(registry, "TFrmAnexo13");
    add<TFrmAnexo14>(registry, "TFrmAnexo14");
    add<TFrmAnexo15>(registry, "TFrmAnexo15");
    add<TFrmAnalise>(registry, "TFrmAnalise");
}

} // namespace tessela::balance

// SPDX-License-Identifier: GPL-3.0-or-later

#include "budgetstatements.h"

#include "formregistration.h"
#include "uanexo01.h"
#include "uanexo02a.h"
#include "uanexo02despesa.h"
#include "uanexo10.h"
#include "uanexo11.h"
#include "uanexo18.h"

#include <utility>

namespace tessela::budget {

namespace {

// "orgaos": how Anexo 11 groups the órgãos of the accounting entity. A box closed without an
// answer groups by PODER, as "&1" does: the form's other lines would leave the run's scope out.
StatementOption orgaos()
{
    // The two choices map onto the Yes and No buttons of an information box, and "1" is taken when
    // nothing else is given.
    StatementOption o;
    o.key = QStringLiteral("orgaos");
    o.title = QStringLiteral("VELQ");
    o.description = QStringLiteral("órgãos do Anexo 11: 1 pelos 2 primeiros dígitos da unidade, 2 "
                                   "pelos 4");
    o.icon = MessageIcon::Information;
    o.choices = {{QStringLiteral("1"), QStringLiteral("&1"), DialogButton::Yes},
                 {QStringLiteral("2"), QStringLiteral("&2"), DialogButton::No}};
    o.defaultValue = QStringLiteral("1");
    // prompt is the question fixed with "-" in both places. promptFrom builds the same question
    // from a Tdm, so its values can come from the data.
    o.prompt = TFrmAnexo11::perguntaAgrupamento(QStringLiteral("-"), QStringLiteral("-"));
    o.promptFrom = [](Tdm &dm) {
        return TFrmAnexo11::perguntaAgrupamento(dm);
    };
    return o;
}

} // namespace

void describeBudgetStatements(StatementCatalog &catalog)
{
    // The first two clause specs join their conditions with AND and name no date column.
    // despesDatae names DESPES.DATAE as the date column of the expenditure side, and it is used
    // for 02B to 02E.
    const ClauseSpec disAnd = clauseSpec("RECDIS", "RECDIS", "RECDIS", "", "AND");
    const ClauseSpec desDisAnd = clauseSpec("DESDIS", "DESDIS", "DESDIS", "", "AND");
    const ClauseSpec despesDatae = clauseSpec("DESPES", "DESPES", "DESDIS", "DESPES.DATAE", "AND");
    // Anexo 01 and 02A filter both sides; the commitment statements filter only the expenditure.
    const QList<ClauseStep> bothSides{revenueClause(disAnd), expenditureClause(desDisAnd)};
    const QList<ClauseStep> commitments{expenditureClause(despesDatae)};

    // The leading number is the entry in the selection list. Entries 6 to 9 and 12 to 17 are not
    // used here.
    catalog.add(singleFormStatement(
        0, "Anexo 01   - Demonstrativo Receita e Despesa Segundo Categoria Econômica", "BAL_ANX01",
        "ANEXO 01 - Demonstrativo Receita e Despesa Segundo Categoria Econômica",
        formModel<TFrmAnexo01>(QStringLiteral("TFrmAnexo01"), QStringLiteral("Relatorio"),
                               bothSides)));
    // The revenue collected in the period: from the typed start on.
    StatementDescriptor anexo02a
        = singleFormStatement(1, "Anexo 02A - Receita Segundo as Categorias Economicas",
                              "BAL_ANX02a", "ANEXO 02 - Receita Segundo as Categorias Economicas",
                              formModel<TFrmAnexo02A>(QStringLiteral("TFrmAnexo02A"),
                                                      QStringLiteral("Relatorio1"), bothSides));
    anexo02a.accumulatesFromJanuary = false;
    catalog.add(std::move(anexo02a));
    catalog.add(
        singleFormStatement(2, "Anexo 02B - Despesa Segundo as Categorias Economicas", "BAL_ANX02b",
                            "ANEXO 02 - Despesa Segundo as Categorias Economicas",
                            formModel<TFrmAnexo02B>(QStringLiteral("TFrmAnexo02B"),
                                                    QStringLiteral("Relatorio2"), commitments)));
    catalog.add(
        singleFormStatement(3, "Anexo 02C - Natureza da Despesa por Orgão", "BAL_ANX02c",
                            "ANEXO 02 - Natureza da Despesa por Orgão",
                            formModel<TFrmAnexo02C>(QStringLiteral("TFrmAnexo02C"),
                                                    QStringLiteral("relatorio3"), commitments)));
    catalog.add(
        singleFormStatement(4, "Anexo 02D - Natureza da Despesa por Unidade", "BAL_ANX02d",
                            "ANEXO 02 - Natureza da Despesa por Unidade",
                            formModel<TFrmAnexo02D>(QStringLiteral("TFrmAnexo02D"),
                                                    QStringLiteral("relatorio4"), commitments)));
    catalog.add(
        singleFormStatement(5, "Anexo 02E - Natureza da Despesa por SubUnidade", "BAL_ANX02e",
                            "ANEXO 02 - Natureza da Despesa por SubUnidade",
                            formModel<TFrmAnexo02E>(QStringLiteral("TFrmAnexo02E"),
                                                    QStringLiteral("RELATORIO5"), commitments)));
    // Anexo 10 filters only the revenue and adds the previsao option.
    catalog.add(singleFormStatement(
        10, "Anexo 10   - Comparativo da Receita Orçada / Arrecadada", "BAL_ANX10",
        "ANEXO 10 - Comparativo da Receita Orçada / Arrecadada",
        formModel<TFrmAnexo10>(QStringLiteral("TFrmAnexo10"), QStringLiteral("Relatorio10"),
                               {revenueClause(disAnd)}, {options::previsao()})));
    // Anexo 11 gets no clauses; its only input is the orgaos choice.
    catalog.add(
        singleFormStatement(11, "Anexo 11   - Comparativo da Despesa Autorizada / Realizada",
                            "BAL_ANX11", "ANEXO 11 - Comparativo da Despesa Autorizada / Realizada",
                            formModel<TFrmAnexo11>(QStringLiteral("TFrmAnexo11"),
                                                   QStringLiteral("Relatorio11"), {}, {orgaos()})));
    // The aliases match queryAnexo18: the revenue clause over A opens with WHERE. The expenditure
    // clause over DESPES, with DESDIS for the entity and A.DTPAG as the date column, joins with
    // AND.
    catalog.add(singleFormStatement(
        18, "Anexo 18   - Auxilio, Subvenções e Contribuições Concedidas", "BAL_ANX18",
        "ANEXO 18 - Auxilio, Subvenções e Contribuições Concedidas",
        formModel<TFrmAnexo18>(
            QStringLiteral("TFrmAnexo18"), QStringLiteral("Relatorio18"),
            {revenueClause(clauseSpec("A", "A", "A", "", "WHERE")),
             expenditureClause(clauseSpec("DESPES", "DESPES", "DESDIS", "A.DTPAG", "AND"))})));
}

void registerBudgetStatements(StatementRegistry &registry)
{
    // The registry reads the forms from describeBudgetStatements itself, so there is no second
    // list of forms to keep in step with the catalog.
    registerDescribed(&describeBudgetStatements, registry);
}

} // namespace tessela::budget

// SPDX-License-Identifier: GPL-3.0-or-later

#include "situacaostatements.h"

#include "formregistration.h"
#include "usituacao.h"

namespace tessela::situacao {

void describeSituacaoStatements(StatementCatalog &catalog)
{
    StatementDescriptor d;
    // The position of this report in the selection list.
    d.entry = 20;
    d.listText = QStringLiteral("Relatório da Situação Econômico-Financeira");
    d.publication = {QStringLiteral("BAL_SITUACAO"),
                     QStringLiteral("Relatório da Situação Econômico-Financeira")};
    // One model: the form is created by name, with a revenue clause over RECDIS and an expenditure
    // clause over DESDIS, both joined with AND.
    d.models = {formModel<TFrmSituacao>(
        QStringLiteral("TFrmSituacao"), QStringLiteral("Relatorio"),
        {revenueClause(clauseSpec("RECDIS", "RECDIS", "RECDIS", "", "AND")),
         expenditureClause(clauseSpec("DESDIS", "DESDIS", "DESDIS", "", "AND"))})};
    catalog.add(std::move(d));
}

void registerSituacaoStatements(StatementRegistry &registry)
{
    // The registry gets the same description the catalog does.
    registerDescribed(&describeSituacaoStatements, registry);
}

} // namespace tessela::situacao

// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmestatements.h"

#include "formregistration.h"
#include "uanexo06.h"
#include "uanexo07.h"
#include "uanexo08.h"
#include "uanexo09.h"

namespace tessela::programme {

void describeProgrammeStatements(StatementCatalog &catalog)
{
    // The two clause specs differ only in their fourth argument: empty here and "DESPES.DATAE" in
    // despesDatae. Anexo 06, 07 and 09 build on these two specs.
    const ClauseSpec despesNoDate = clauseSpec("DESPES", "DESPES", "DESDIS", "", "AND");
    const ClauseSpec despesDatae = clauseSpec("DESPES", "DESPES", "DESDIS", "DESPES.DATAE", "AND");
    // The budget lines without a date, the commitments up to the period's end.
    const QList<ClauseStep> linesAndCommitments{expenditureClause(despesNoDate),
                                                revenueClause(despesDatae)};

    // Anexo 06 and 07 share linesAndCommitments, so any change to that list changes both
    // statements.
    catalog.add(singleFormStatement(
        6, "Anexo 06   - Programa de Trabalho", "BAL_ANX06", "ANEXO 06 - Programa de Trabalho",
        formModel<TFrmAnexo06>(QStringLiteral("TFrmAnexo06"), QStringLiteral("Relatorio6"),
                               linesAndCommitments)));
    catalog.add(singleFormStatement(
        7, "Anexo 07   - Demonstrativo Funções, SubFunções e Programas por Projeto e Atividade",
        "BAL_ANX07",
        "ANEXO 07 - Demonstrativo Funções, SubFunções e Programas por Projeto e Atividade",
        formModel<TFrmAnexo07>(QStringLiteral("TFrmAnexo07"), QStringLiteral("relatorio7"),
                               linesAndCommitments)));
    // Anexo 08 takes a single expenditure clause built over DESDIS alone, with no revenue clause.
    catalog.add(singleFormStatement(
        8, "Anexo 08   - Demonstrativo Despesa Conforme Vínculo com o Recurso", "BAL_ANX08",
        "ANEXO 08 - Demonstrativo Despesa Conforme Vínculo com o Recurso",
        formModel<TFrmAnexo08>(
            QStringLiteral("TFrmAnexo08"), QStringLiteral("Relatorio8"),
            {expenditureClause(clauseSpec("DESDIS", "DESDIS", "DESDIS", "", "AND"))})));
    // Anexo 09 reuses despesDatae, but as an expenditure clause rather than the revenue clause it
    // is in linesAndCommitments.
    catalog.add(singleFormStatement(
        9, "Anexo 09   - Demonstrativo Despesa por Orgão e Funções", "BAL_ANX09",
        "ANEXO 09 - Demonstrativo Despesa por Orgão e Funções",
        formModel<TFrmAnexo09>(QStringLiteral("TFrmAnexo09"), QStringLiteral("Relatorio9"),
                               {expenditureClause(despesDatae)})));
}

void registerProgrammeStatements(StatementRegistry &registry)
{
    // Passes the describing function itself rather than repeating the list, so the four entries
    // above are the only list of these statements to edit.
    registerDescribed(&describeProgrammeStatements, registry);
}

} // namespace tessela::programme

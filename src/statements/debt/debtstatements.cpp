// SPDX-License-Identifier: GPL-3.0-or-later

#include "debtstatements.h"

#include "formregistration.h"
#include "uanexo16.h"
#include "uanexo17.h"

namespace tessela::debt {

namespace {

// "recalcular": without a screen, whether an existing working file is computed again from the
// ledger before printing (discarding what was typed in it). The screen asks it on "Recalcular".
StatementOption recalcular(const char *anexo)
{
    // The prompt repeats BtncalculaClick's question, with no space before the number: "Realmente
    // deseja calcular o Anexo16?".
    StatementOption o;
    o.key = QStringLiteral("recalcular");
    o.title = QStringLiteral("Atenção");
    o.prompt = QStringLiteral("Realmente deseja calcular o Anexo") + QString::fromLatin1(anexo)
               + QLatin1Char('?');
    o.description = QStringLiteral("recalcular o arquivo de trabalho dos Anexos 16 e 17 antes de "
                                   "imprimir (descarta os valores digitados)");
    // Maps "sim" to Yes and "nao" to No. runWithoutScreen recomputes only when the option is
    // exactly "sim".
    o.choices = {{QStringLiteral("sim"), QString(), DialogButton::Yes},
                 {QStringLiteral("nao"), QString(), DialogButton::No}};
    // With the default "nao", an unattended run prints an existing file without recomputing it.
    o.defaultValue = QStringLiteral("nao");
    return o;
}

StatementModel screenModel(StatementModel model)
{
    // The model is taken by value, marked as driven by a screen and returned.
    model.screenDriven = true;
    return model;
}

} // namespace

void describeDebtStatements(StatementCatalog &catalog)
{
    // The same closing scope is passed to all three forms.
    const QList<ClauseStep> closingScope{expenditureClause(clauseSpec("A", "A", "A", "", "WHERE"))};

    StatementDescriptor fundada;
    fundada.entry = 16;
    fundada.listText = QStringLiteral("Anexo 16   - Demonstrativo da Dívida Fundada Interna");
    fundada.listTextClosing = QStringLiteral("Anexo 16 - Demonstrativo da Dívida Fundada Interna");
    fundada.dependsOnClosing = true;
    // Anexo 16 gets a file code and no publication; Anexo 17 below gets a publication and no file
    // code.
    fundada.fileCode = QStringLiteral("BAL_ANX16");
    fundada.workingFile = QStringLiteral("ANEXO16.XML");
    fundada.models = {screenModel(formModel<TFrmAnexo16>(QStringLiteral("TFrmAnexo16"), QString(),
                                                         closingScope, {recalcular("16")}))};
    catalog.add(std::move(fundada));

    StatementDescriptor flutuante;
    flutuante.entry = 17;
    flutuante.listText = QStringLiteral("Anexo 17   - Demonstrativo da Dívida Flutuante");
    flutuante.listTextClosing = QStringLiteral("Anexo 17 - Demonstrativo da Dívida Flutuante");
    flutuante.dependsOnClosing = true;
    flutuante.publication = {QStringLiteral("BAL_ANX17"),
                             QStringLiteral("ANEXO 17 - Demonstrativo da Dívida Flutuante")};
    flutuante.workingFile = QStringLiteral("ANEXO17.XML");
    StatementModel from2007 = screenModel(formModel<TFrmAnexo17>(
        QStringLiteral("TFrmAnexo17"), QString(), closingScope, {recalcular("17")}));
    // Only the 2007 model is marked as publishing itself; the 2006 model is not.
    from2007.publishesItself = true;
    // The year ranges 0 to 2006 and 2007 to 9999 meet without a gap: TFrmAnexo17_2006 covers the
    // first and TFrmAnexo17 the second.
    flutuante.models = {forYears(screenModel(formModel<TFrmAnexo17_2006>(
                                     QStringLiteral("TFrmAnexo17_2006"), QString(), closingScope,
                                     {recalcular("17")})),
                                 0, 2006),
                        forYears(from2007, 2007, 9999)};
    catalog.add(std::move(flutuante));
}

void registerDebtStatements(StatementRegistry &registry)
{
    // The registrations are derived from the same describe function the catalog uses.
    registerDescribed(&describeDebtStatements, registry);
}

} // namespace tessela::debt

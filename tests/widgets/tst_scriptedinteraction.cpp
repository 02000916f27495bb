// SPDX-License-Identifier: GPL-3.0-or-later

#include "scriptedinteraction.h"

#include <QTest>

using namespace tessela;

namespace {

// A piece of program logic talking through the seam, like the signature check of a run.
bool askForSignatures(Interaction &ui, const QString &entity)
{
    // Matched against the queued expectation by title. The scripted answer replaces any user
    // choice.
    const DialogButton b = ui.question(
        QStringLiteral("Definir Assinaturas?"),
        QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"%1\" ").arg(entity),
        Buttons::YesNo, DialogButton::No);
    return b == DialogButton::Yes;
}

} // namespace

// The scripted interaction: answers from its queue, records what was shown, fails on surprises.
class TestScriptedInteraction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersInOrderAndRecords()
    {
        ScriptedInteraction ui;
        // Each expect call queues one expectation and returns the interaction, so calls chain.
        // Dialog calls then consume the queue front to back. The second expectation also names its
        // text, so that text must match too.
        ui.expectMessage(QStringLiteral("Definir Assinaturas?"), DialogButton::Yes)
            .expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                           QStringLiteral("Salvo com Sucesso!"))
            .expectInput(QStringLiteral("Exercício"), QStringLiteral("2025"))
            .expectInput(QStringLiteral("Exercício"), std::nullopt)
            .expectSaveFile(QStringLiteral("Salvar"), QStringLiteral("/tmp/x.RTM"))
            .expectChooseRow(QStringLiteral("Entidades"), 1);

        QVERIFY(askForSignatures(ui, QStringLiteral("12")));
        // Matches the "Atenção" expectation by title and text. Its Ok answer is among the buttons
        // an information box offers.
        ui.information(QStringLiteral("Atenção"), QStringLiteral("Salvo com Sucesso!"));
        QCOMPARE(
            ui.input(QStringLiteral("Exercício"), QStringLiteral("Ano:"), QStringLiteral("2024")),
            std::optional<QString>(QStringLiteral("2025")));
        // The second input expectation answers nullopt, the same result as a cancelled input.
        QCOMPARE(
            ui.input(QStringLiteral("Exercício"), QStringLiteral("Ano:"), QStringLiteral("2024")),
            std::optional<QString>());
        // Request fields: title, an empty second field, a suggested name, and a filter in
        // "name|pattern" form. The scripted path is returned as is.
        QCOMPARE(ui.saveFile({QStringLiteral("Salvar"),
                              {},
                              QStringLiteral("ANEXO.RTM"),
                              QStringLiteral("Vestrani Relatorio|*.RTM")}),
                 QStringLiteral("/tmp/x.RTM"));
        QCOMPARE(ui.chooseRow({QStringLiteral("Entidades"),
                               {"Código", "Nome"},
                               {{"1", "PREFEITURA"}, {"2", "CÂMARA"}}}),
                 1);
        // An empty string means no fault was recorded. pending counts expectations still queued.
        QCOMPARE(ui.verify(), QString());
        QCOMPARE(ui.pending(), 0);

        // One record per dialog call, in call order, including the cancelled input.
        QCOMPARE(ui.shown().size(), 6);
        const ShownDialog &q = ui.shown()[0];
        QCOMPARE(q.icon, MessageIcon::Question);
        QCOMPARE(q.text,
                 QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"12\" "));
        QCOMPARE(q.buttons, Buttons::YesNo);
        QCOMPARE(q.defaultButton, DialogButton::No);
        // The answer is recorded as the button's name, not its caption.
        QCOMPARE(q.answer, QStringLiteral("Yes"));
        QCOMPARE(ui.shown()[1].icon, MessageIcon::Information);
        QCOMPARE(ui.shown()[2].defaultText, QStringLiteral("2024"));
        // For a save dialog the record's text holds the filter. For a row choice it holds the
        // rows, with a tab between cells and a newline between rows.
        QCOMPARE(ui.shown()[4].text, QStringLiteral("Vestrani Relatorio|*.RTM"));
        QCOMPARE(ui.shown()[5].text, QStringLiteral("1\tPREFEITURA\n2\tCÂMARA"));
    }

    void relabelledButtonsAreRecorded()
    {
        ScriptedInteraction ui;
        ui.expectMessage(QStringLiteral("Previsão"), DialogButton::No);
        const QMap<DialogButton, QString> labels{{DialogButton::Yes, QStringLiteral("&Inicial")},
                                                 {DialogButton::No, QStringLiteral("&Atualizada")}};
        QCOMPARE(ui.question(QStringLiteral("Previsão"), QStringLiteral("Qual previsão?"),
                             Buttons::YesNo, DialogButton::Yes, labels),
                 DialogButton::No);
        // Custom labels are recorded exactly as passed.
        QCOMPARE(ui.shown()[0].labels, labels);
    }

    // An empty scriptTitle means nothing is scripted. fault is the expected start of the thrown
    // description.
    void surprises_data()
    {
        QTest::addColumn<QString>("scriptTitle");
        QTest::addColumn<QString>("scriptText");
        QTest::addColumn<int>("answer"); // DialogButton
        QTest::addColumn<QString>("fault");
        QTest::newRow("nothing scripted") << ""
                                          << "" << 0 << "Unexpected message \"Atenção\"";
        QTest::newRow("other title")
            << "Erro na Base de Dados"
            << "" << int(DialogButton::Ok)
            << "Expected message \"Erro na Base de Dados\", got message \"Atenção\"";
        QTest::newRow("other text") << "Atenção"
                                    << "Outro texto" << int(DialogButton::Ok)
                                    << "Expected message \"Atenção\": \"Outro texto\"";
        // A warning box offers only Ok, so a scripted Yes is a fault even though the title
        // matches.
        QTest::newRow("answer not offered")
            << "Atenção"
            << "" << int(DialogButton::Yes) << "Scripted answer Yes is not a button";
    }

    void surprises()
    {
        QFETCH(QString, scriptTitle);
        QFETCH(QString, scriptText);
        QFETCH(int, answer);
        QFETCH(QString, fault);
        ScriptedInteraction ui;
        if (!scriptTitle.isEmpty())
            ui.expectMessage(scriptTitle, DialogButton(answer), scriptText);
        // The call must throw UnexpectedDialog. Returning normally fails the test.
        try {
            ui.warning(QStringLiteral("Atenção"), QStringLiteral("Calculo efetuado com sucesso!"));
            QFAIL("no UnexpectedDialog");
        } catch (const UnexpectedDialog &e) {
            QVERIFY2(e.description().startsWith(fault), qPrintable(e.description()));
        }
        // The fault stays for the end-of-test check even if the code under test swallowed it.
        QVERIFY(ui.verify().contains(fault));
    }

    // An expectation left in the queue is reported by verify even though no call ever failed.
    void expectedDialogThatNeverAppeared()
    {
        ScriptedInteraction ui;
        ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok)
            .expectMessage(QStringLiteral("Confirma"), DialogButton::Cancel);
        // Consumes only the first expectation, leaving "Confirma" pending.
        ui.information(QStringLiteral("Atenção"), QStringLiteral("x"));
        QCOMPARE(ui.pending(), 1);
        QCOMPARE(ui.verify(), QStringLiteral("Expected message \"Confirma\" never appeared"));
    }
};

QTEST_GUILESS_MAIN(TestScriptedInteraction)
#include "tst_scriptedinteraction.moc"

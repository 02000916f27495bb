// SPDX-License-Identifier: GPL-3.0-or-later

// The restos window: the computation on its worker with a second start refused, the tab that
// cannot be left without a link, inscription and withdrawal by double click with the totals
// following, and the print options' rules for the link filter and the period.

#include "dataset.h"
#include "dateedit.h"
#include "openedpreview.h"
#include "previewwindow.h"
#include "registeroptions.h"
#include "report.h"
#include "restosfixture.h"
#include "restosgrid.h"
#include "restosmessages.h"
#include "restosvinc.h"
#include "scriptedinteraction.h"
#include "tfrmrestosvinc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tessela;
using namespace tessela::restos;
using tessela::test::RestosExercise;

namespace {

Money reais(int r)
{
    return Money::fromCents(std::int64_t(r) * 100);
}

// Fiche 1 of link 001/110: commitment 1 wholly processed (100,00), 2 not processed (300,00), 3
// both (50,00 + 70,00); the link's cash as given.
void fill(RestosExercise &ex, int cash)
{
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment({.pkemp = 1, .apagar = reais(100), .processado = reais(100)});
    ex.commitment({.pkemp = 2, .apagar = reais(300), .naoProcessado = reais(300)});
    ex.commitment(
        {.pkemp = 3, .apagar = reais(120), .processado = reais(50), .naoProcessado = reais(70)});
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"), reais(cash));
}

// Shows the window and runs the computation to its end.
void compute(TFrmRestosVinc &window)
{
    QSignalSpy finished(&window, &TFrmRestosVinc::computationFinished);
    QVERIFY(window.startComputation());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
}

} // namespace

class tst_RestosWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void computationRefusesASecondStart();
    void sufficiencyTabNeedsALink();
    void noLinkToChooseDoesNotHoldTheTab();
    void handChangesFromTheGrids_data();
    void handChangesFromTheGrids();
    void recomputationAsksBeforeUndoingWithdrawals();
    void linkFilterAndPeriodRules();
    void registerRefusalFromTheOptions();
    void previewsProposeTheBatchNames_data();
    void previewsProposeTheBatchNames();
};

void tst_RestosWindow::computationRefusesASecondStart()
{
    RestosExercise ex;
    fill(ex, 1000);
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                     QStringLiteral("A apuração dos restos a pagar já está em andamento."));
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    window.show();
    QSignalSpy finished(&window, &TFrmRestosVinc::computationFinished);
    QSignalSpy stages(&window, &TFrmRestosVinc::stageShown);
    QVERIFY(window.startComputation());
    QVERIFY(window.isComputing());
    QVERIFY(!window.startComputation()); // refused while the first runs
    QVERIFY(finished.wait(60000));
    // The steps showed beside the bar as they ran: the passes (the bar moving while their one
    // statement runs), what each carried, the inscription, the end.
    QStringList shown;
    for (const QList<QVariant> &stage : stages)
        shown << stage.at(0).toString() + (stage.at(1).toBool() ? QStringLiteral(" [~]") : "");
    QCOMPARE(shown,
             (QStringList{"Preparando a tabela FRESPA… [~]", "Apagando a apuração anterior… [~]",
                          "Passagens 1 a 4: restos de exercícios anteriores, processados, não "
                          "processados e mistos… [~]",
                          "Passagens concluídas: 0 anteriores, 1 processados, 1 não processados, "
                          "1 mistos.",
                          "Inscrição dos restos não processados… [~]", "Apuração concluída."}));
    QCOMPARE(window.stage()->text(), QStringLiteral("Apuração concluída."));
    QCOMPARE(window.progress()->maximum(), 100);
    QVERIFY(!window.isComputing());
    QCOMPARE(ex.insc(2), QStringLiteral("S"));
    QCOMPARE(window.progress()->value(), 0);
    // The summary and the lists are back on the screen.
    QCOMPARE(window.summaryGrid()->model()->rowCount(), 1);
    QCOMPARE(window.fonte()->count(), 1);
    QCOMPARE(window.options()->link()->count(), 1);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosWindow::sufficiencyTabNeedsALink()
{
    RestosExercise ex;
    fill(ex, 1000);
    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                     QStringLiteral("Escolha primeiramente a Fonte de Recurso!"));
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    window.show();
    compute(window);
    window.tabs()->setCurrentIndex(1);
    window.tabs()->setCurrentIndex(3);
    QCOMPARE(window.tabs()->currentIndex(), 1); // refused
    window.chooseLink(0);
    window.tabs()->setCurrentIndex(2);
    QCOMPARE(window.tabs()->currentIndex(), 2);
    // The inscribed restos of the link: every row but "N" ones, with its processed totals.
    QCOMPARE(window.respaGrid()->model()->rowCount(), 3);
    QCOMPARE(window.respaTotal(0)->text(), QStringLiteral("150,00"));
    QCOMPARE(window.respaTotal(2)->text(), QStringLiteral("370,00"));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// An exercise without commitments, revenue fiches, restos or accounts has no link to choose.
void tst_RestosWindow::noLinkToChooseDoesNotHoldTheTab()
{
    RestosExercise ex;
    ScriptedInteraction ui;
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    window.show();
    window.tabs()->setCurrentIndex(1);
    QCOMPARE(window.fonte()->count(), 0);
    window.tabs()->setCurrentIndex(0);
    QCOMPARE(window.tabs()->currentIndex(), 0);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosWindow::handChangesFromTheGrids_data()
{
    QTest::addColumn<int>("cash");
    QTest::addColumn<QString>("disponivel"); // cash less the processed 150,00
    QTest::addColumn<bool>("reinscribed");
    QTest::newRow("the cash covers it") << 1000 << "850,00" << true;
    QTest::newRow("it does not") << 400 << "250,00" << false;
}

void tst_RestosWindow::handChangesFromTheGrids()
{
    QFETCH(int, cash);
    QFETCH(QString, disponivel);
    QFETCH(bool, reinscribed);

    RestosExercise ex;
    fill(ex, cash);
    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    if (!reinscribed)
        ui.expectMessage(messageTitle(), DialogButton::Ok, semSuficiencia());
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    window.show();
    compute(window);
    window.tabs()->setCurrentIndex(1);
    window.chooseLink(0);
    QCOMPARE(window.saldo()->text(), disponivel);
    QCOMPARE(window.saldoBox()->title(),
             QStringLiteral("SUFICIÊNCIA ANTES DA INSCR. EM RP NÃO PROCESSADOS"));
    QCOMPARE(window.inscritos()->text(), QStringLiteral("370,00"));
    QCOMPARE(window.naoInscritos()->text(), QStringLiteral("0,00"));
    QCOMPARE(window.inscGrid()->model()->rowCount(), 2);

    window.withdrawRow(0); // commitment 2, nothing processed: back to "N"
    QCOMPARE(ex.insc(2), QStringLiteral("N"));
    QCOMPARE(window.inscritos()->text(), QStringLiteral("70,00"));
    QCOMPARE(window.naoInscritos()->text(), QStringLiteral("300,00"));
    QCOMPARE(window.inscGrid()->model()->rowCount(), 1);
    QCOMPARE(window.ninscGrid()->model()->rowCount(), 1);

    window.inscribeRow(0);
    QCOMPARE(ex.insc(2), reinscribed ? QStringLiteral("S") : QStringLiteral("N"));
    QCOMPARE(window.inscritos()->text(),
             reinscribed ? QStringLiteral("370,00") : QStringLiteral("70,00"));
    QCOMPARE(window.naoInscritos()->text(),
             reinscribed ? QStringLiteral("0,00") : QStringLiteral("300,00"));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// "Apurar Restos à Pagar" again after a withdrawal by hand says how many would be inscribed
// again and asks, "Não" by default: declined, the withdrawal stays; accepted, it is undone.
void tst_RestosWindow::recomputationAsksBeforeUndoingWithdrawals()
{
    RestosExercise ex;
    fill(ex, 1000);
    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    window.show();
    compute(window);
    window.tabs()->setCurrentIndex(1);
    window.chooseLink(0);
    window.withdrawRow(0); // commitment 2: back to "N"
    window.withdrawRow(0); // commitment 3: back to "F"
    QCOMPARE(ex.insc(2) + ex.insc(3), QStringLiteral("NF"));

    const QList<std::pair<DialogButton, QString>> answers{{DialogButton::No, "NF"},
                                                          {DialogButton::Yes, "SS"}};
    for (const auto &[answer, insc] : answers) {
        ui.expectMessage(apurarTitle(), answer, descartarAjustes(2));
        if (answer == DialogButton::Yes)
            ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
        QSignalSpy finished(&window, &TFrmRestosVinc::computationFinished);
        QVERIFY(window.startComputation());
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first().first().toBool(), answer == DialogButton::Yes);
        QCOMPARE(ex.insc(2) + ex.insc(3), insc);
        const ShownDialog &question
            = ui.shown()[ui.shown().size() - (answer == DialogButton::Yes ? 2 : 1)];
        QCOMPARE(question.defaultButton, DialogButton::No);
        QCOMPARE(question.buttons, Buttons::YesNo);
    }
    QCOMPARE(window.summaryGrid()->model()->rowCount(), 1);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosWindow::linkFilterAndPeriodRules()
{
    RestosExercise ex;
    fill(ex, 1000);
    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    window.show();
    compute(window);
    RegisterOptions &o = *window.options();
    QCOMPARE(o.tipo()->count(), 8);
    QCOMPARE(o.tipo()->itemText(7), QStringLiteral("8- Por Período"));
    QVERIFY(o.nenhuma()->isChecked());

    o.tipo()->setCurrentIndex(1);
    QVERIFY(o.linkBox()->isEnabled());
    QVERIFY(!o.nenhuma()->isChecked());
    o.link()->setCurrentIndex(0);
    Q_EMIT o.link()->activated(0);
    QVERIFY(!o.nenhuma()->isChecked());
    RegisterRequest r = o.request(window.restos().cdsVinculo());
    QCOMPARE(r.vingrupo + r.vincodigo, QStringLiteral("001110"));
    QCOMPARE(r.entry, 2);

    o.nenhuma()->setChecked(true); // "Nenhuma" clears the link
    QCOMPARE(o.link()->currentIndex(), -1);
    QVERIFY(o.request(window.restos().cdsVinculo()).vingrupo.isEmpty());

    for (int entry : {5, 6}) {
        o.tipo()->setCurrentIndex(1);
        o.link()->setCurrentIndex(0);
        Q_EMIT o.link()->activated(0);
        o.tipo()->setCurrentIndex(entry - 1);
        QVERIFY(!o.linkBox()->isEnabled());
        QVERIFY(o.nenhuma()->isChecked());
        QCOMPARE(o.link()->currentIndex(), -1);
        QVERIFY(o.request(window.restos().cdsVinculo()).vingrupo.isEmpty());
    }
    QVERIFY(o.periodBox()->isHidden());
    o.tipo()->setCurrentIndex(7);
    QVERIFY(!o.periodBox()->isHidden());
    QVERIFY(o.linkBox()->isEnabled());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// What the user types reaches the register: the entity scope without a code, or with one the
// exercise does not hold, is refused; the entity edit takes digits only; a typed code (no
// picker) heads the register with the entity's name.
void tst_RestosWindow::registerRefusalFromTheOptions()
{
    RestosExercise ex;
    fill(ex, 1000);
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                     QStringLiteral("Empresa deve ser informada!"));
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                     QStringLiteral("A entidade 9 não existe neste exercício."));
    ui.expectMessage(QStringLiteral("Atenção"), DialogButton::Ok,
                     QStringLiteral("Nenhum resto a pagar foi encontrado para esta seleção."));
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    int previews = 0;
    window.setPreview([&](report::Report &) { ++previews; });
    window.show();
    RegisterOptions &o = *window.options();
    o.entidade()->setChecked(true);
    QVERIFY(!o.entityEdit()->isHidden());
    QTest::keyClicks(o.entityEdit(), QStringLiteral("1 OR 1"));
    QCOMPARE(o.entityEdit()->text(), QStringLiteral("11"));
    o.entityEdit()->clear();
    o.printButton()->click();
    QCOMPARE(previews, 0);
    o.entityEdit()->setText(QStringLiteral("9"));
    o.printButton()->click();
    QCOMPARE(previews, 0);
    o.entityEdit()->setText(QStringLiteral("1"));
    QCOMPARE(o.entityName()->text(), QStringLiteral("???")); // typed, not picked
    o.printButton()->click();
    QCOMPARE(previews, 1);
    QCOMPARE(window.printing().relatorio().layout().findItem(QStringLiteral("PPTIPO"))->text,
             QStringLiteral("PREFEITURA"));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosWindow::previewsProposeTheBatchNames_data()
{
    QTest::addColumn<QString>("tab");    // where the button is
    QTest::addColumn<QString>("button"); // its object name
    QTest::addColumn<QString>("pdfName");
    QTest::newRow("the summary") << "Cálculo/Resumo"
                                 << "btnImprimirResumo"
                                 << "restos_resumo.pdf";
    QTest::newRow("the register") << "Impressão"
                                  << "btnImprimir"
                                  << "restos_registro.pdf";
}

// The summary and the register open in the preview, maximised and modal at the page's width,
// "Salvar PDF" proposing the names the batch gives the same files.
void tst_RestosWindow::previewsProposeTheBatchNames()
{
    QFETCH(QString, tab);
    QFETCH(QString, button);
    QFETCH(QString, pdfName);
    RestosExercise ex;
    fill(ex, 1000);
    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    TFrmRestosVinc window(ex.dm(), ui, nullptr);
    window.show();
    compute(window);
    QWidget *page = nullptr;
    for (int i = 0; i < window.tabs()->count(); ++i)
        if (window.tabs()->tabText(i) == tab)
            page = window.tabs()->widget(i);
    QVERIFY(page);
    auto *print = page->findChild<QPushButton *>(button);
    QVERIFY(print);
    const test::OpenedPreview opened = test::openedPreview([&] { print->click(); });
    QCOMPARE(opened.window, QStringLiteral("Visualizar"));
    QVERIFY(opened.maximised);
    QVERIFY(opened.pageWidth);
    QCOMPARE(opened.pdfName, pdfName);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

QTEST_MAIN(tst_RestosWindow)
#include "tst_restos_window.moc"

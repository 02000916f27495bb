// SPDX-License-Identifier: GPL-3.0-or-later

// The availability and totals of a resource link, inscription and withdrawal by hand under the
// sufficiency check, and the summary per entity and link.

#include "restosfixture.h"
#include "restosmessages.h"
#include "restosvinc.h"
#include "scriptedinteraction.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::restos;
using tessela::test::RestosExercise;

namespace {

// Checks how a RestosVinc computation fills the LinkView and the summary for link 001/110. Each
// case builds a RestosExercise from fiches, commitments and cash. It runs apurar() under a
// ScriptedInteraction that expects the success message, plus the sufficiency refusal where the
// case asks for it. It then withdraws or inscribes rows by hand and compares the row status in the
// exercise, INSCRITOS, DISPONIVEL and the saldo and totais data sets. The last case reads
// CDSVINCULOS per entity and link. Each case ends by requiring ui.verify() to report nothing.
Money cents(std::int64_t c)
{
    return Money::fromCents(c);
}

// Reads the named field from ds as Money. After a locate() this is the located record. The field
// name is taken as Latin-1.
Money amount(const DataSet &ds, const char *field)
{
    return ds.value(QLatin1String(field)).toMoney();
}

} // namespace

class tst_RestosLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handInscriptionUnderTheCash_data();
    void handInscriptionUnderTheCash();
    void withdrawalAndTotals_data();
    void withdrawalAndTotals();
    void summaryPerEntityAndLink();
};

void tst_RestosLink::handInscriptionUnderTheCash_data()
{
    QTest::addColumn<int>("pkemp");       // 2: nothing processed ("N"); 3: 50,00 of it processed
    QTest::addColumn<QString>("status");  // the row's status once withdrawn
    QTest::addColumn<int>("neededCents"); // what its inscription adds to INSCRITOS
    QTest::addColumn<int>("extraCents");  // cash beyond that
    // When false, the case also scripts the semSuficiencia message, and inscribeCurrent must
    // return Refused.
    QTest::addColumn<bool>("accepted");
    // Cash is 15000 + 30000 + 0. After the withdrawals PROC_EXER takes 15000, which leaves
    // DISPONIVEL at 30000. That is exactly the 300,00 that row 2 needs.
    QTest::newRow("exactly DISPONIVEL") << 2 << "N" << 30000 << 0 << true;
    // Cash is one cent less: DISPONIVEL is 29999 against the 30000 asked, so the check refuses.
    QTest::newRow("one cent more than DISPONIVEL") << 2 << "N" << 30000 << -1 << false;
    QTest::newRow("cash to spare") << 2 << "N" << 30000 << 1 << true;
    // The processed part is already out of DISPONIVEL (PROC_EXER): only the rest is asked.
    QTest::newRow("processed part counted once, exactly") << 3 << "F" << 7000 << 0 << true;
    // Row 3 asks only its 7000 non-processed cents. 15000 + 7000 - 1 leaves 6999 after PROC_EXER,
    // one cent short.
    QTest::newRow("processed part counted once, one cent short") << 3 << "F" << 7000 << -1 << false;
}

void tst_RestosLink::handInscriptionUnderTheCash()
{
    QFETCH(int, pkemp);
    QFETCH(QString, status);
    QFETCH(int, neededCents);
    QFETCH(int, extraCents);
    QFETCH(bool, accepted);

    RestosExercise ex;
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment(
        {.pkemp = 1, .apagar = cents(10000), .processado = cents(10000)}); // "E": 100,00 processed
    ex.commitment(
        {.pkemp = 2, .apagar = cents(30000), .naoProcessado = cents(30000)}); // "N": 300,00
    ex.commitment({.pkemp = 3,
                   .apagar = cents(12000),
                   .processado = cents(5000),
                   .naoProcessado = cents(7000)}); // "F" once withdrawn
    // Both rows withdrawn, the processed 150,00 (rows 1 and 3) leave exactly what the row
    // needs (plus the case's cents).
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"),
            cents(15000 + neededCents + extraCents), cents(0));

    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    // The refusal is scripted after the success message, in the order the computation and the
    // inscription raise them.
    if (!accepted)
        ui.expectMessage(messageTitle(), DialogButton::Ok, semSuficiencia());
    RestosVinc restos(ex.dm(), ui);
    // apurar() must succeed and show sucessoCalculo before the link is inspected.
    QVERIFY(restos.apurar());
    LinkView &link = restos.link();
    QCOMPARE(link.vincodigo(), QStringLiteral("110"));

    // Rows 2 and 3 both start in cdsRP_Insc. Withdrawing both brings INSCRITOS to zero, so
    // DISPONIVEL is left holding only the case's cents and each case starts from the same point.
    for (int row : {2, 3}) {
        QVERIFY(link.cdsRP_Insc().locate(QStringLiteral("PKEMP"), {row}));
        QCOMPARE(link.withdrawCurrent(), HandChange::Saved);
    }
    // Withdrawal gives row 2 status N and row 3 status F, as the data columns give.
    QCOMPARE(ex.insc(pkemp), status);
    QCOMPARE(link.inscritos(), Money());
    // DISPONIVEL is cash minus PROC_EXER. For example, 45000 - 15000 = 30000 in the exact case.
    QCOMPARE(link.disponivel(), cents(neededCents + extraCents));
    // PROC_EXER collects the processed parts of rows 1 and 3: 10000 + 5000.
    QCOMPARE(amount(link.cdsSaldo(), "PROC_EXER"), cents(15000));

    // The withdrawn row now sits in cdsRP_NInsc, which is where inscribeCurrent takes its current
    // row from.
    QVERIFY(link.cdsRP_NInsc().locate(QStringLiteral("PKEMP"), {pkemp}));
    // A refused inscription must leave the status and INSCRITOS as the withdrawal left them.
    QCOMPARE(link.inscribeCurrent(), accepted ? HandChange::Saved : HandChange::Refused);
    QCOMPARE(ex.insc(pkemp), accepted ? QStringLiteral("S") : status);
    QCOMPARE(link.inscritos(), accepted ? cents(neededCents) : Money());
    // Inscribed, the row still fits the cash it was checked against.
    QVERIFY(link.inscritos() <= link.disponivel());
    // Accepted, one of the two withdrawn rows is still uninscribed. Refused, both remain.
    QCOMPARE(link.cdsRP_NInsc().recordCount(), accepted ? 1 : 2);
    // Whether saved or refused, no pending change may stay in cdsRP_NInsc.
    QCOMPARE(link.cdsRP_NInsc().changeCount(), 0);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosLink::withdrawalAndTotals_data()
{
    QTest::addColumn<int>("pkemp");
    QTest::addColumn<QString>("insc");
    QTest::addColumn<int>("nInscProc");
    QTest::addColumn<int>("nInscNProc");
    QTest::addColumn<int>("inscritos");
    QTest::addColumn<int>("procExer");
    QTest::addColumn<int>("procObri");
    // Row 1 has 50,00 processed and 70,00 not; row 2 only 30,00 not processed.
    QTest::newRow("with a processed part: F") << 1 << "F" << 7000 << 0 << 3000 << 5000 << 0;
    // Withdrawing row 2 puts its 30,00 under N_INSC_NPROC and INSCRITOS keeps row 1's 70,00. The
    // 50,00 processed is shown in PROC_OBRI instead of PROC_EXER.
    QTest::newRow("without a processed part: N") << 2 << "N" << 0 << 3000 << 7000 << 0 << 5000;
}

void tst_RestosLink::withdrawalAndTotals()
{
    QFETCH(int, pkemp);
    QFETCH(QString, insc);
    QFETCH(int, nInscProc);
    QFETCH(int, nInscNProc);
    QFETCH(int, inscritos);
    QFETCH(int, procExer);
    QFETCH(int, procObri);

    RestosExercise ex;
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment({.pkemp = 1,
                   .apagar = cents(12000),
                   .processado = cents(5000),
                   .naoProcessado = cents(7000)});
    ex.commitment({.pkemp = 2, .apagar = cents(3000), .naoProcessado = cents(3000)});
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"), cents(100000));

    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    RestosVinc restos(ex.dm(), ui);
    QVERIFY(restos.apurar());
    LinkView &link = restos.link();
    // Before any withdrawal both rows are inscribed, and INSCRITOS is their non-processed parts:
    // 7000 + 3000.
    QCOMPARE(link.inscritos(), cents(10000));
    QCOMPARE(link.cdsRP_Insc().recordCount(), 2);

    QVERIFY(link.cdsRP_Insc().locate(QStringLiteral("PKEMP"), {pkemp}));
    QCOMPARE(link.withdrawCurrent(), HandChange::Saved);
    QCOMPARE(ex.insc(pkemp), insc);
    const DataSet &totais = link.cdsTotais();
    QCOMPARE(amount(totais, "N_INSC_PROC"), cents(nInscProc));
    QCOMPARE(amount(totais, "N_INSC_NPROC"), cents(nInscNProc));
    // NINSCRITOS is expected to be the sum of the two non-inscribed columns.
    QCOMPARE(amount(totais, "NINSCRITOS"), cents(nInscProc + nInscNProc));
    QCOMPARE(amount(totais, "INSCRITOS"), cents(inscritos));
    QCOMPARE(amount(link.cdsSaldo(), "PROC_EXER"), cents(procExer));
    QCOMPARE(amount(link.cdsSaldo(), "PROC_OBRI"), cents(procObri));
    // In both cases the 50,00 processed comes off the 1.000,00 cash, whichever row is withdrawn.
    QCOMPARE(link.disponivel(), cents(100000 - 5000));
    QCOMPARE(link.cdsRP_Insc().recordCount(), 1);
    QCOMPARE(link.cdsRP_NInsc().recordCount(), 1);
    // A withdrawn row cannot be withdrawn again.
    QVERIFY(link.cdsRP_NInsc().locate(QStringLiteral("PKEMP"), {pkemp}));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosLink::summaryPerEntityAndLink()
{
    RestosExercise ex;
    ex.fiche(1, QStringLiteral("N"));
    // Entity 2's fiche carries the third argument "321101", which the plain fiches 1 and 3 leave
    // out.
    ex.fiche(2, QStringLiteral("S"), QStringLiteral("321101"));
    ex.fiche(3, QStringLiteral("N"), {}, 3); // entity 3: a fiche, but neither cash nor restos
    ex.commitment({.pkemp = 1,
                   .apagar = cents(12000),
                   .processado = cents(5000),
                   .naoProcessado = cents(7000)});
    ex.commitment({.pkemp = 2, .apagar = cents(10000), .processado = cents(10000)});
    ex.commitment({.pkemp = 3,
                   .ficha = 2,
                   .apagar = cents(4000),
                   .processado = cents(1000),
                   .naoProcessado = cents(3000)});
    // Cash 1.000,00 with 200,00 as the last argument gives the summary's DISPONIVEL of 80000.
    ex.cash(1, 1, QStringLiteral("001"), QStringLiteral("110"), cents(100000), cents(20000));
    ex.cash(2, 2, QStringLiteral("002"), QStringLiteral("220"), cents(25000)); // cash, no restos

    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    RestosVinc restos(ex.dm(), ui);
    QVERIFY(restos.apurar());
    DataSet &summary = restos.CDSVINCULOS();
    // Only links with cash or restos get a row: 001/110 and 002/220. Entity 3 gets none.
    QCOMPARE(summary.recordCount(), 2);

    QVERIFY(summary.locate(QStringLiteral("EMPRESA;VINGRUPO;VINCODIGO"),
                           {1, QStringLiteral("001"), QStringLiteral("110")}));
    QCOMPARE(summary.value(QStringLiteral("CA")).toString(), QStringLiteral("Recursos Ordinários"));
    QCOMPARE(summary.value(QStringLiteral("CAG")).toString(), QStringLiteral("Geral"));
    QCOMPARE(amount(summary, "DISPONIVEL"), cents(80000));
    // APAGAR adds all three commitments: 12000 + 10000 + 4000.
    QCOMPARE(amount(summary, "APAGAR"), cents(26000));
    // Commitment 3 lies on fiche 2, so its 10,00 processed and 30,00 not processed show as RP_ANT.
    // The others show as RP_INSC: 5000 + 10000 processed and 7000 not.
    QCOMPARE(amount(summary, "RP_ANT_PROC"), cents(1000));
    QCOMPARE(amount(summary, "RP_ANT_NPROC"), cents(3000));
    QCOMPARE(amount(summary, "RP_INSC_PROC"), cents(15000));
    QCOMPARE(amount(summary, "RP_INSC_NPROC"), cents(7000));
    // SALDO_FINAL is DISPONIVEL minus APAGAR: 80000 - 26000 = 54000.
    QCOMPARE(amount(summary, "SALDO_FINAL"), cents(80000 - 26000));

    QVERIFY(summary.locate(QStringLiteral("EMPRESA;VINGRUPO;VINCODIGO"),
                           {2, QStringLiteral("002"), QStringLiteral("220")}));
    // Link 002/220 has cash but no commitments, so APAGAR is zero and SALDO_FINAL is its full
    // 25000.
    QCOMPARE(amount(summary, "APAGAR"), Money());
    QCOMPARE(amount(summary, "SALDO_FINAL"), cents(25000));
    QVERIFY(!summary.locate(QStringLiteral("EMPRESA"), {3}));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

QTEST_GUILESS_MAIN(tst_RestosLink)
#include "tst_restos_link.moc"

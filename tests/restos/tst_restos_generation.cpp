// SPDX-License-Identifier: GPL-3.0-or-later

// The generation of FRESPA: the passes and their boundaries, the column rules of the state-audit
// mode and of carried restos, repeated runs, and failures in the middle of the work.

#include "datamodule.h"
#include "demoexercise.h"
#include "frespapasses.h"
#include "restosfixture.h"
#include "restosmessages.h"
#include "restosprinting.h"
#include "restosvinc.h"
#include "scriptedinteraction.h"
#include "transaction.h"

#include <QtTest>

using namespace tessela;
using namespace tessela::restos;
using tessela::test::Commitment;
using tessela::test::RestosExercise;

namespace {

// Short name for Money::fromCents, so 10000 is 100.00.
Money cents(std::int64_t c)
{
    return Money::fromCents(c);
}

// Three commitments of fiche 1 (budgetary) in link 001/110, one "E", one "N", one "F".
void threeCommitments(RestosExercise &ex)
{
    // 100.00 wholly processed, 300.00 wholly non-processed, and 120.00 split 50.00/70.00: 520.00
    // in all.
    ex.fiche(1, QStringLiteral("N"));
    ex.commitment({.pkemp = 1, .apagar = cents(10000), .processado = cents(10000)});
    ex.commitment({.pkemp = 2, .apagar = cents(30000), .naoProcessado = cents(30000)});
    ex.commitment({.pkemp = 3,
                   .apagar = cents(12000),
                   .processado = cents(5000),
                   .naoProcessado = cents(7000)});
}

// A trigger that fails while armed (a row in FALHA_TESTE) for the given event and row.
void failingTrigger(RestosExercise &ex, const QString &event, int pkemp)
{
    // The trigger fires only while FALHA_TESTE has a row, so setup and earlier runs pass and a
    // test arms it by inserting one. event is a trigger event such as BEFORE INSERT, and pkemp is
    // the NEW.PKEMP that fails. The table and exception are created on each call, so it serves
    // once per exercise.
    ex.db().executeScript(
        QStringLiteral("CREATE TABLE FALHA_TESTE (X INTEGER);\n"
                       "CREATE EXCEPTION RESTOS_TESTE 'falha provocada pelo teste';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER FRESPA_FALHA FOR FRESPA %1 AS BEGIN\n"
                       "  IF (NEW.PKEMP = %2 AND EXISTS (SELECT 1 FROM FALHA_TESTE)) THEN\n"
                       "    EXCEPTION RESTOS_TESTE;\n"
                       "END^\n"
                       "SET TERM ; ^\n")
            .arg(event)
            .arg(pkemp));
}

} // namespace

class tst_RestosGeneration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passBoundaries_data();
    void passBoundaries();
    void oneStatementGivesThePassesRows();
    void auditAndCarriedColumns_data();
    void auditAndCarriedColumns();
    void twoRunsGiveTheSameFrespa();
    void failedGenerationKeepsThePreviousFrespa();
    void failedInscriptionIsRolledBack();
    void economicClassificationOfEveryRow();
    void generatedExerciseClassifiesEveryRow();
};

// Amounts are whole units that passBoundaries multiplies by 100 into cents; insc is the INSC the
// generation writes for commitment 7.
void tst_RestosGeneration::passBoundaries_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("balco");
    QTest::addColumn<int>("apagar");
    QTest::addColumn<int>("processado");
    QTest::addColumn<int>("naoProcessado");
    QTest::addColumn<QString>("insc"); // "" = not carried

    // A zero balance is still written as E, while any negative part keeps the row out, even with a
    // positive total as in 5 = -5 + 10.
    QTest::newRow("nothing left, still E") << "N"
                                           << "" << 0 << 0 << 0 << "E";
    QTest::newRow("wholly processed") << "N"
                                      << "" << 100 << 100 << 0 << "E";
    QTest::newRow("only non-processed") << "N"
                                        << "" << 50 << 0 << 50 << "N";
    QTest::newRow("both parts") << "N"
                                << "" << 80 << 30 << 50 << "F";
    QTest::newRow("negative non-processed") << "N"
                                            << "" << -10 << 0 << -10 << "";
    QTest::newRow("negative processed part") << "N"
                                             << "" << 5 << -5 << 10 << "";
    // For EXTRA S the BALCO must begin with 3211: 3211 and 321101 are carried as R, 321201 is not.
    // An EXTRA other than N or S is not carried.
    QTest::newRow("BALCO 3211") << "S"
                                << "3211" << 70 << 70 << 0 << "R";
    QTest::newRow("BALCO 3211 and more") << "S"
                                         << "321101" << 70 << 0 << 70 << "R";
    QTest::newRow("BALCO 3212") << "S"
                                << "321201" << 70 << 70 << 0 << "";
    QTest::newRow("another EXTRA") << "X"
                                   << "" << 70 << 70 << 0 << "";
}

// A commitment in fiche 1 with the row's EXTRA and BALCO; Gera_FRESPA alone runs the generation,
// with no dialog expected.
void tst_RestosGeneration::passBoundaries()
{
    QFETCH(QString, extra);
    QFETCH(QString, balco);
    QFETCH(int, apagar);
    QFETCH(int, processado);
    QFETCH(int, naoProcessado);
    QFETCH(QString, insc);

    RestosExercise ex;
    ex.fiche(1, extra, balco);
    ex.commitment({.pkemp = 7,
                   .apagar = cents(apagar * 100),
                   .processado = cents(processado * 100),
                   .naoProcessado = cents(naoProcessado * 100)});
    ScriptedInteraction ui;
    RestosVinc restos(ex.dm(), ui);
    QVERIFY(restos.Gera_FRESPA());
    QCOMPARE(ex.insc(7), insc);
    // The four pass counters together count one row when commitment 7 is written and none when it
    // is not, so no two passes write the same commitment.
    QCOMPARE(restos.lastGeneration().rows[0] + restos.lastGeneration().rows[1]
                 + restos.lastGeneration().rows[2] + restos.lastGeneration().rows[3],
             std::int64_t(insc.isEmpty() ? 0 : 1));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// The generation runs the four passes as one statement; run one by one they give the same rows.
void tst_RestosGeneration::oneStatementGivesThePassesRows()
{
    RestosExercise ex;
    threeCommitments(ex);
    // Commitment 4 (fiche 2, BALCO 321101) is carried as R, while 5 (BALCO 321201) and 6
    // (negative) are left out, so commitments 1 to 4 make the four rows.
    ex.fiche(2, QStringLiteral("S"), QStringLiteral("321101"), 1, QStringLiteral("0201001"),
             QStringLiteral("N"));
    ex.fiche(3, QStringLiteral("S"), QStringLiteral("321201"));
    ex.commitment({.pkemp = 4,
                   .ficha = 2,
                   .apagar = cents(4000),
                   .processado = cents(4000),
                   .ugAudesp = 999,
                   .codloAnt = QStringLiteral("0201001")});
    ex.commitment({.pkemp = 5, .ficha = 3, .apagar = cents(4000), .processado = cents(4000)});
    ex.commitment({.pkemp = 6, .apagar = cents(-500), .naoProcessado = cents(-500)});

    ScriptedInteraction ui;
    RestosVinc restos(ex.dm(), ui);
    QVERIFY(restos.Gera_FRESPA());
    const QStringList together = ex.frespa();
    QCOMPARE(together.size(), 4);

    // Both rules are on, as for the fixture's default SP, 2024, N exercise. The passes run in one
    // transaction after the table is emptied, each bound to 31 December 2024, and must reproduce
    // every column of every row.
    const FrespaPasses passes({.ruleR = true, .ruleA = true});
    {
        sql::Transaction tx(ex.db());
        ex.db().execute(tx, QStringLiteral("DELETE FROM FRESPA"));
        for (Pass pass : AllPasses)
            ex.db().execute(tx, passes.insert(pass), {QDate(2024, 12, 31)});
        tx.commit();
    }
    QCOMPARE(ex.frespa(), together);
}

void tst_RestosGeneration::auditAndCarriedColumns_data()
{
    QTest::addColumn<QString>("est");
    QTest::addColumn<QString>("mexer");
    QTest::addColumn<QString>("pcasp");
    // Per row (E, R processed, R not processed): UG_AUDESP,UO_AUDESP,UE_AUDESP,RPROC,NPROCLIQUID
    QTest::addColumn<QStringList>("expected");

    // All five columns empty.
    const QString none = QStringLiteral(",,,,");
    // Rows take the fixture's codes 123 (entity 1), 45 (organ) and 678 (unit). The carried
    // processed row keeps its own UG_AUDESP 999 and gets RPROC N, the value fiche 2 was given, and
    // NPROCLIQUID S. The carried non-processed row keeps the X that commitment() writes to
    // DESPES.NPROCLIQUID.
    QTest::newRow("SP 2024: audit codes, carried codes kept, rule R")
        << "SP"
        << "2024"
        << "N" << QStringList{"123,45,678,,", "999,45,678,N,S", "123,45,678,N,X"};
    // The state is compared as written: "sp" still gets the audit codes but not rule R.
    QTest::newRow("sp in lower case: audit codes, no rule R")
        << "sp"
        << "2024"
        << "N" << QStringList{"123,45,678,,", "999,45,678,,", "123,45,678,,"};
    // Before 2006, and in MG with PCASP S, only rule R applies; MG with N gets neither.
    QTest::newRow("SP before 2006: rule R only") << "SP"
                                                 << "2005"
                                                 << "N" << QStringList{none, ",,,N,S", ",,,N,X"};
    QTest::newRow("MG with the new chart of accounts: rule R only")
        << "MG"
        << "2024"
        << "S" << QStringList{none, ",,,N,S", ",,,N,X"};
    QTest::newRow("MG: neither") << "MG"
                                 << "2024"
                                 << "N" << QStringList{none, none, none};
}

void tst_RestosGeneration::auditAndCarriedColumns()
{
    QFETCH(QString, est);
    QFETCH(QString, mexer);
    QFETCH(QString, pcasp);
    QFETCH(QStringList, expected);

    // est, mexer and pcasp go into CADCLI, and mexer also dates the APAGAR_TESTE rows, for example
    // 31 December 2005 in the 2005 row.
    RestosExercise ex(est, mexer, pcasp);
    ex.fiche(1, QStringLiteral("N"));
    ex.fiche(2, QStringLiteral("S"), QStringLiteral("321101"), 1, QStringLiteral("0201001"),
             QStringLiteral("N"));
    ex.commitment({.pkemp = 1, .apagar = cents(10000), .processado = cents(10000)});
    // Commitment 2 is carried and processed with its own UG 999; 3 is carried and non-processed
    // without one, so it takes entity 1's 123.
    ex.commitment({.pkemp = 2,
                   .ficha = 2,
                   .apagar = cents(4000),
                   .processado = cents(4000),
                   .ugAudesp = 999,
                   .codloAnt = QStringLiteral("0201001")});
    ex.commitment({.pkemp = 3,
                   .ficha = 2,
                   .apagar = cents(2000),
                   .naoProcessado = cents(2000),
                   .codloAnt = QStringLiteral("0201001")});

    ScriptedInteraction ui;
    RestosVinc restos(ex.dm(), ui);
    QVERIFY(restos.Gera_FRESPA());
    QStringList actual;
    for (int pkemp : {1, 2, 3}) {
        QStringList cells;
        // Each column is read on its own. Empty fields in expected are nulls as
        // scalar(...).toString() returns them.
        for (const char *column : {"UG_AUDESP", "UO_AUDESP", "UE_AUDESP", "RPROC", "NPROCLIQUID"})
            cells << ex.db()
                         .scalar(QStringLiteral("SELECT %1 FROM FRESPA WHERE PKEMP = ?")
                                     .arg(QLatin1String(column)),
                                 {pkemp})
                         .toString();
        actual << cells.join(QLatin1Char(','));
    }
    QCOMPARE(actual, expected);
}

void tst_RestosGeneration::twoRunsGiveTheSameFrespa()
{
    RestosExercise ex;
    threeCommitments(ex);
    ScriptedInteraction ui;
    // The first apurar() must show only the success message.
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    RestosVinc restos(ex.dm(), ui);

    QVERIFY(restos.apurar());
    const QStringList first = ex.frespa();
    QCOMPARE(ex.insc(2), QStringLiteral("S"));
    QCOMPARE(ex.insc(3), QStringLiteral("S"));
    // handWithdrawals is 0 after the computation and 1 once commitment 2 is withdrawn by hand.
    QCOMPARE(restos.handWithdrawals(), 0);

    // A withdrawal by hand in between is undone by the next computation, once the user agrees.
    LinkView &link = restos.link();
    QVERIFY(link.cdsRP_Insc().locate(QStringLiteral("PKEMP"), {2}));
    QCOMPARE(link.withdrawCurrent(), HandChange::Saved);
    QCOMPARE(ex.insc(2), QStringLiteral("N"));
    QCOMPARE(restos.handWithdrawals(), 1);

    // The second computation first asks, under apurarTitle(), whether to discard the one
    // withdrawal. Yes lets it go on, and FRESPA must then equal the first result column for
    // column.
    ui.expectMessage(apurarTitle(), DialogButton::Yes, descartarAjustes(1));
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    QVERIFY(restos.apurar());
    QVERIFY(!restos.declined());
    QCOMPARE(ex.frespa(), first);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void tst_RestosGeneration::failedGenerationKeepsThePreviousFrespa()
{
    RestosExercise ex;
    threeCommitments(ex);
    failingTrigger(ex, QStringLiteral("BEFORE INSERT"), 3); // the last row of the generation
    ScriptedInteraction ui;
    // Three dialogs in order: the first run's success, then for the failed run the database's
    // error and erroCriarArquivo(); shown().at(1) is the database's one.
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    ui.expectMessage(messageTitle()); // the database's message
    ui.expectMessage(messageTitle(), DialogButton::Ok, erroCriarArquivo());
    RestosVinc restos(ex.dm(), ui);
    QVERIFY(restos.apurar());
    const QStringList previous = ex.frespa();
    QCOMPARE(previous.size(), 3);

    ex.db().execute(QStringLiteral("INSERT INTO FALHA_TESTE (X) VALUES (1)"));
    // A successful run would add a fourth row for commitment 4, so an unchanged frespa() shows the
    // whole generation was undone. The views must still sum to 520.00, without its 1.00.
    ex.commitment({.pkemp = 4, .apagar = cents(100), .processado = cents(100)});
    QVERIFY(!restos.apurar());
    QCOMPARE(ex.frespa(), previous);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify())); // and no success message after it
    const ShownDialog &failure = ui.shown().at(1);
    QCOMPARE(failure.icon, MessageIcon::Error);
    // The text is the fixed opening, the exception's message and the fixed closing.
    QVERIFY2(failure.text.startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu: \n\n")),
             qPrintable(failure.text));
    QVERIFY2(failure.text.contains(QStringLiteral("falha provocada pelo teste")),
             qPrintable(failure.text));
    QVERIFY(failure.text.endsWith(QStringLiteral("\n\nOperação Cancelada !!!")));
    // The views show the table as it stayed.
    QCOMPARE(restos.CDSVINCULOS().sum(QStringLiteral("APAGAR")), cents(52000));
}

void tst_RestosGeneration::failedInscriptionIsRolledBack()
{
    RestosExercise ex;
    threeCommitments(ex);
    // Armed from the start on update: the generation's inserts pass, and the inscription's change
    // to row 3 fails.
    failingTrigger(ex, QStringLiteral("BEFORE UPDATE"), 3);
    ex.db().execute(QStringLiteral("INSERT INTO FALHA_TESTE (X) VALUES (1)"));
    ScriptedInteraction ui;
    ui.expectMessage(messageTitle());
    RestosVinc restos(ex.dm(), ui);

    // apurar() reports false after one message carrying the exception's text, with no success
    // message after it.
    QVERIFY(!restos.apurar());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QVERIFY(ui.shown().at(0).text.contains(QStringLiteral("falha provocada pelo teste")));
    // The generation stands; no row of the inscription was kept.
    QCOMPARE(ex.insc(1), QStringLiteral("E"));
    // E, N and F are the values the generation writes; a completed inscription sets 2 and 3 to S,
    // as twoRunsGiveTheSameFrespa checks.
    QCOMPARE(ex.insc(2), QStringLiteral("N"));
    QCOMPARE(ex.insc(3), QStringLiteral("F"));
    // No transaction was left open: the table can be changed from another connection at once.
    ex.db().execute(QStringLiteral("DELETE FROM FALHA_TESTE"));
    // ex.db() is the fixture's connection, apart from the data module's; one affected row means
    // the row was free to change.
    QCOMPARE(ex.db().execute(QStringLiteral("UPDATE FRESPA SET INSC = 'S' WHERE PKEMP = 2")),
             std::int64_t(1));
}

// The computation writes the economic classification of every row (CATEC): the commitment's
// for the exercise's, the one of its origin for a carried resto (its own when none was recorded);
// the register prints it under "Cat Eco" and classes the creditor by it.
void tst_RestosGeneration::economicClassificationOfEveryRow()
{
    RestosExercise ex;
    ex.fiche(1, QStringLiteral("N"));
    ex.fiche(2, QStringLiteral("S"), QStringLiteral("321101"));
    // Commitments 1 to 3 belong to the exercise itself and keep their own CATEC.
    ex.commitment({.pkemp = 1,
                   .apagar = cents(10000),
                   .processado = cents(10000),
                   .catec = QStringLiteral("3.1.90.11.00")});
    ex.commitment({.pkemp = 2,
                   .apagar = cents(30000),
                   .naoProcessado = cents(30000),
                   .catec = QStringLiteral("3.1.90.13.00")});
    ex.commitment({.pkemp = 3,
                   .apagar = cents(12000),
                   .processado = cents(5000),
                   .naoProcessado = cents(7000),
                   .catec = QStringLiteral("4.4.90.52.00")});
    // Carried (fiche 2, BALCO 321101) with a CATEC_ANT recorded: the row takes 3.1.90.11.00, not
    // 9.9.99.99.99.
    ex.commitment({.pkemp = 4,
                   .ficha = 2,
                   .apagar = cents(4000),
                   .processado = cents(4000),
                   .catec = QStringLiteral("9.9.99.99.99"),
                   .catecAnt = QStringLiteral("3.1.90.11.00")});
    // Carried without a CATEC_ANT, so the row keeps its own 3.3.90.39.00.
    ex.commitment({.pkemp = 5,
                   .ficha = 2,
                   .apagar = cents(2000),
                   .processado = cents(2000),
                   .catec = QStringLiteral("3.3.90.39.00")});

    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    RestosVinc restos(ex.dm(), ui);
    QVERIFY(restos.apurar());

    RestosPrinting printing(ex.dm(), ui);
    RegisterRequest request;
    request.entry = 1; // every year
    request.order = RegisterOrder::Numero;
    QVERIFY(printing.printRegister(request));
    QStringList printed;
    const DataSet &rows = printing.cdsPrint();
    for (int i = 0; i < rows.recordCount(); ++i) {
        const Record r = rows.recordAt(i);
        printed << QStringLiteral("%1|%2|%3")
                       .arg(r.value(QStringLiteral("NEMPG")).toString(),
                            r.value(QStringLiteral("CATEC")).toString(),
                            r.value(QStringLiteral("CREDOR")).toString());
    }
    // Sorted as text; with single-digit NEMPG this is also numeric order.
    printed.sort();
    // Today's dotted codes are read by group, modality and element: equipment (4.4.90.52) and
    // third-party services (3.3.90.39) are suppliers.
    QCOMPARE(printed,
             (QStringList{"1|3.1.90.11.00|Pessoal Civil", "2|3.1.90.13.00|Previdencia Social",
                          "3|4.4.90.52.00|Fornecedores", "4|3.1.90.11.00|Pessoal Civil",
                          "5|3.3.90.39.00|Fornecedores"}));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// On a generated exercise every row carries the classification of the commitment it comes from.
void tst_RestosGeneration::generatedExerciseClassifiesEveryRow()
{
    QTemporaryDir dir;
    // A demo exercise for 2024, size S, is written into dir, and Tdm is opened on the VELQ.INI it
    // leaves there.
    database::DemoExercise({2024, database::DemoSize::S, 7}).createFolder(dir.path());
    Tdm dm(DataModuleSettings::fromEnvironment(dir.path() + QLatin1Char('/')));
    ScriptedInteraction ui;
    ui.expectMessage(messageTitle(), DialogButton::Ok, sucessoCalculo());
    RestosVinc restos(dm, ui);
    QVERIFY(restos.apurar());
    sql::Connection &c = dm.Conexao();
    // Counts FRESPA rows joined to their DESPES row by PKEMP under the given condition. IS
    // DISTINCT FROM also counts a null against a value, so a missing classification on either side
    // fails the check.
    const auto count = [&c](const char *where) {
        return c
            .scalar(QStringLiteral("SELECT COUNT(*) FROM FRESPA F JOIN DESPES B ON B.PKEMP = "
                                   "F.PKEMP WHERE ")
                    + QLatin1String(where))
            .toInt64();
    };
    // The first two counts ensure that rows and carried rows exist, so the zero counts after them
    // are not met by an empty table.
    QVERIFY(count("1 = 1") > 0);
    QVERIFY(count("F.EXTRA = 'S'") > 0);
    QCOMPARE(count("F.CATEC IS NULL"), 0);
    // Budgetary rows carry DESPES.CATEC, carried ones DESPES.CATEC_ANT.
    QCOMPARE(count("F.EXTRA = 'N' AND F.CATEC IS DISTINCT FROM B.CATEC"), 0);
    QCOMPARE(count("F.EXTRA = 'S' AND F.CATEC IS DISTINCT FROM B.CATEC_ANT"), 0);
    // The register classes the creditors by it: personnel and suppliers are told apart.
    RestosPrinting printing(dm, ui);
    RegisterRequest request;
    request.entry = 1;
    // No order is set here; the print must succeed on the demo data as it stands.
    QVERIFY(printing.printRegister(request));
    QSet<QString> classes;
    const DataSet &rows = printing.cdsPrint();
    for (int i = 0; i < rows.recordCount(); ++i)
        classes << rows.recordAt(i).value(QStringLiteral("CREDOR")).toString();
    // Pessoal Civil must be among the creditor classes printed.
    QVERIFY2(classes.contains(QStringLiteral("Pessoal Civil")),
             qPrintable(QStringList(classes.begin(), classes.end()).join(QLatin1Char(','))));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

// Runs the slots in a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_RestosGeneration)
#include "tst_restos_generation.moc"

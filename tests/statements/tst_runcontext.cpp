// SPDX-License-Identifier: GPL-3.0-or-later

#include "runcontext.h"
#include "usererror.h"

#include <QTest>

using namespace tessela;

// The run's dates: set once by setDates() with their text forms, or read back from the text forms
// alone (a run filled field by field); a text that is no date is refused in Portuguese.
class tst_RunContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void datesAndTheirTextForms_data()
    {
        QTest::addColumn<QDate>("typedStart");
        QTest::addColumn<QDate>("typedEnd");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("dataIni");
        QTest::addColumn<QString>("dataFim");
        QTest::newRow("exercise up to the closing")
            << QDate() << QDate() << QDate(2024, 1, 1) << QDate(2024, 6, 30)
            << QStringLiteral("01.01.2024") << QStringLiteral("30.06.2024");
        QTest::newRow("a typed period")
            << QDate(2024, 3, 1) << QDate(2024, 3, 31) << QDate(2024, 3, 1) << QDate(2024, 3, 31)
            << QStringLiteral("01.03.2024") << QStringLiteral("31.03.2024");
        QTest::newRow("half a typed period is none")
            << QDate(2024, 3, 1) << QDate() << QDate(2024, 1, 1) << QDate(2024, 6, 30)
            << QStringLiteral("01.01.2024") << QStringLiteral("30.06.2024");
    }
    void datesAndTheirTextForms()
    {
        QFETCH(QDate, typedStart);
        QFETCH(QDate, typedEnd);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, dataIni);
        QFETCH(QString, dataFim);
        RunContext run;
        run.setDates(2024, QDate(2024, 6, 30), typedStart, typedEnd);
        QCOMPARE(run.DataINI, dataIni);
        QCOMPARE(run.DataFIM, dataFim);
        QCOMPARE(run.DATA_FIM, QStringLiteral("30/06/2024"));
        QCOMPARE(run.DATA_FINAL, QStringLiteral("06/30/2024"));
        QCOMPARE(run.startDate(), start);
        QCOMPARE(run.endDate(), end);
        QCOMPARE(run.closing(), QDate(2024, 6, 30));

        // The same run given by its text forms alone reads the same dates.
        RunContext text;
        text.DataINI = run.DataINI;
        text.DataFIM = run.DataFIM;
        text.DATA_FINAL = run.DATA_FINAL;
        QCOMPARE(text.startDate(), start);
        QCOMPARE(text.endDate(), end);
        QCOMPARE(text.closing(), QDate(2024, 6, 30));
    }

    void textThatIsNoDateIsRefused()
    {
        RunContext run;
        run.DataINI = QStringLiteral("31.02.2024");
        run.DataFIM = QStringLiteral("30.06.2024");
        run.DATA_FINAL = QStringLiteral("13/01/2024");
        QCOMPARE(run.endDate(), QDate(2024, 6, 30));
        try {
            run.startDate();
            QFAIL("an impossible start date was accepted");
        } catch (const UserError &e) {
            QCOMPARE(
                e.message(),
                QStringLiteral("A data inicial do período não é uma data válida: \"31.02.2024\"."));
        }
        try {
            run.closing();
            QFAIL("an impossible closing date was accepted");
        } catch (const UserError &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("A data de encerramento")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_RunContext)
#include "tst_runcontext.moc"

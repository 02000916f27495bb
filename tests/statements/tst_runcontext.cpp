// SPDX-License-Identifier: GPL-3.0-or-later

#include "runcontext.h"
#include "usererror.h"

#include <QTest>

#include <functional>
#include <utility>

using namespace tessela;

// The run's dates: set once by setDates(), which derives their text forms; a run that holds no
// date refuses to give one, in Portuguese.
class tst_RunContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the period as typed (a null QDate means nothing was typed), the start and end
    // the run should hold, and their dotted text forms. The third row types only a start, and the
    // run then behaves as if no period were typed: it falls back to 1 January of the year through
    // the closing.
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
        // The closing is 30 June in every row. In the typed row, DataFIM follows the typed end
        // (31.03.2024), while DATA_FIM and DATA_FINAL still give the closing: day first with
        // slashes, then month first.
        run.setDates(2024, QDate(2024, 6, 30), typedStart, typedEnd);
        QCOMPARE(run.ANOATU, QStringLiteral("2024"));
        QCOMPARE(run.DataINI(), dataIni);
        QCOMPARE(run.DataFIM(), dataFim);
        QCOMPARE(run.DATA_FIM(), QStringLiteral("30/06/2024"));
        QCOMPARE(run.DATA_FINAL(), QStringLiteral("06/30/2024"));
        QVERIFY(run.hasDates());
        QCOMPARE(run.startDate(), start);
        QCOMPARE(run.endDate(), end);
        QCOMPARE(run.closing(), QDate(2024, 6, 30));
    }

    // A default-constructed run holds no date. Its text forms come back empty rather than
    // throwing, while each QDate getter throws a UserError with its own message.
    void aRunWithoutDatesRefusesThem()
    {
        RunContext run;
        QVERIFY(!run.hasDates());
        QVERIFY(run.DataINI().isEmpty());
        QVERIFY(run.DATA_FINAL().isEmpty());
        const std::pair<std::function<QDate()>, QString> asked[] = {
            {[&] { return run.startDate(); },
             QStringLiteral("A data inicial do período não é uma data válida.")},
            {[&] { return run.endDate(); },
             QStringLiteral("A data final do período não é uma data válida.")},
            {[&] { return run.closing(); },
             QStringLiteral("A data de encerramento não é uma data válida.")},
        };
        // If a getter returns instead of throwing, the loop reaches QFAIL and shows the date it
        // got. A UserError is caught, and its message must match the refusal paired with that
        // getter.
        for (const auto &[ask, refusal] : asked) {
            try {
                const QDate given = ask();
                QFAIL(qPrintable(QStringLiteral("a run without dates gave ") + given.toString()));
            } catch (const UserError &e) {
                QCOMPARE(e.message(), refusal);
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_RunContext)
#include "tst_runcontext.moc"

// SPDX-License-Identifier: GPL-3.0-or-later

#include "dates.h"

#include <QTest>

#include <stdexcept>

// Tests the tessela date helpers: writing a date in Firebird, US, display and long Portuguese
// forms, parsing those forms back, month names, leap years and month ends.
class TestDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenForms_data();
    void writtenForms();
    void literalOfInvalidDateIsRefused();
    void parseDisplayDate_data();
    void parseDisplayDate();
    void parseUsDate_data();
    void parseUsDate();
    void monthNames_data();
    void monthNames();
    void leapYears_data();
    void leapYears();
    void lastDayOfMonth_data();
    void lastDayOfMonth();
};

// Each row gives one date in its four written forms; writtenForms checks formatting and then
// parses the numeric forms back to the same date.
void TestDates::writtenForms_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("firebird");
    QTest::addColumn<QString>("us");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("longForm");
    QTest::newRow("closing") << QDate(2024, 12, 31) << "31.12.2024"
                             << "12/31/2024"
                             << "31/12/2024"
                             << "31 de dezembro de 2024";
    QTest::newRow("padding") << QDate(2009, 1, 5) << "05.01.2009"
                             << "01/05/2009"
                             << "05/01/2009"
                             << "5 de janeiro de 2009";
    QTest::newRow("cedilla") << QDate(2000, 3, 1) << "01.03.2000"
                             << "03/01/2000"
                             << "01/03/2000"
                             << "1 de março de 2000";
    // Year 999 is zero-padded to four digits in the numeric forms but written as 999 in the long
    // form.
    QTest::newRow("small year") << QDate(999, 2, 28) << "28.02.0999"
                                << "02/28/0999"
                                << "28/02/0999"
                                << "28 de fevereiro de 999";
}

void TestDates::writtenForms()
{
    QFETCH(QDate, date);
    QFETCH(QString, firebird);
    QFETCH(QString, us);
    QFETCH(QString, display);
    QFETCH(QString, longForm);
    QCOMPARE(tessela::firebirdDateText(date), firebird);
    // Each literal form is its text form wrapped in single quotes.
    QCOMPARE(tessela::firebirdDateLiteral(date), u'\'' + firebird + u'\'');
    QCOMPARE(tessela::usDateText(date), us);
    QCOMPARE(tessela::usDateLiteral(date), u'\'' + us + u'\'');
    QCOMPARE(tessela::displayDate(date), display);
    QCOMPARE(tessela::longDate(date), longForm);
    QCOMPARE(tessela::parseDisplayDate(display), date);
    // parseDisplayDate also accepts '.' separators, so the Firebird text parses to the same date.
    QCOMPARE(tessela::parseDisplayDate(firebird), date);
    QCOMPARE(tessela::parseUsDate(us), date);
}

void TestDates::literalOfInvalidDateIsRefused()
{
    // A null date makes the literal and text forms throw std::invalid_argument, and the year -5
    // date is refused the same way.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, tessela::firebirdDateLiteral(QDate()));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, tessela::usDateText(QDate(-5, 1, 1)));
    // The display and long forms return an empty string for a null date instead of throwing.
    QCOMPARE(tessela::displayDate(QDate()), QString());
    QCOMPARE(tessela::longDate(QDate()), QString());
}

void TestDates::parseDisplayDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // The display parser needs two-digit day and month, a four-digit year and one separator, '/'
    // or '.', used twice; any other shape or an impossible calendar date gives a null QDate.
    QTest::newRow("slashes") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("points") << "31.01.2023" << QDate(2023, 1, 31);
    QTest::newRow("not leap") << "29/02/2023" << QDate();
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
    // and does.
    QTest::newRow("1900 not leap") << "29/02/1900" << QDate();
    QTest::newRow("2000 leap") << "29/02/2000" << QDate(2000, 2, 29);
    QTest::newRow("31 April") << "31/04/2024" << QDate();
    QTest::newRow("month 13") << "01/13/2024" << QDate();
    QTest::newRow("day 0") << "00/01/2024" << QDate();
    // QDate has no year 0, so 0000 cannot parse.
    QTest::newRow("year 0") << "01/01/0000" << QDate();
    QTest::newRow("mixed separators") << "01/01.2024" << QDate();
    QTest::newRow("dashes") << "01-01-2024" << QDate();
    QTest::newRow("one-digit day") << "1/01/2024" << QDate();
    QTest::newRow("two-digit year") << "01/01/24" << QDate();
    QTest::newRow("blank") << "01/01/202 " << QDate();
    QTest::newRow("trailing text") << "01/01/20245" << QDate();
    // Blanks left in the day, month and year places are refused like any other non-digit.
    QTest::newRow("empty edit") << "  /  /    " << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDates::parseDisplayDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(tessela::parseDisplayDate(text), date);
}

void TestDates::parseUsDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("month first") << "02/29/2024" << QDate(2024, 2, 29);
    // Month comes first, so 31/12 asks for month 31 and fails; '.' separators are not accepted in
    // the US form.
    QTest::newRow("day first is invalid") << "31/12/2024" << QDate();
    QTest::newRow("points") << "12.31.2024" << QDate();
}

void TestDates::parseUsDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(tessela::parseUsDate(text), date);
}

void TestDates::monthNames_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("upper");
    const char *const names[]
        = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
           "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    const char *const uppers[]
        = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
           "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // Rows are named after the month number; index m - 1 maps month 1 to the first name.
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("%d", m) << m << QString::fromUtf8(names[m - 1])
                               << QString::fromUtf8(uppers[m - 1]);
    // Month numbers outside 1 to 12 give empty strings in both forms.
    QTest::newRow("0") << 0 << QString() << QString();
    QTest::newRow("13") << 13 << QString() << QString();
}

void TestDates::monthNames()
{
    QFETCH(int, month);
    QFETCH(QString, name);
    QFETCH(QString, upper);
    QCOMPARE(tessela::monthName(month), name);
    QCOMPARE(tessela::monthNameUpper(month), upper);
}

void TestDates::leapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    // Divisible by 4 means leap unless divisible by 100, which is restored only when divisible by
    // 400.
    QTest::newRow("1900") << 1900 << false;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2024") << 2024 << true;
    QTest::newRow("2023") << 2023 << false;
    QTest::newRow("2100") << 2100 << false;
    QTest::newRow("2400") << 2400 << true;
}

void TestDates::leapYears()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(tessela::isLeapYear(year), leap);
    // February's length must agree with isLeapYear: 29 days in leap years, otherwise 28.
    QCOMPARE(tessela::daysInMonth(year, 2), leap ? 29 : 28);
}

void TestDates::lastDayOfMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("last");
    QTest::newRow("december") << 2024 << 12 << QDate(2024, 12, 31);
    QTest::newRow("april") << 2024 << 4 << QDate(2024, 4, 30);
    QTest::newRow("february leap") << 2024 << 2 << QDate(2024, 2, 29);
    QTest::newRow("february 1900") << 1900 << 2 << QDate(1900, 2, 28);
    // An out-of-range month gives a null QDate.
    QTest::newRow("month 0") << 2024 << 0 << QDate();
    QTest::newRow("month 13") << 2024 << 13 << QDate();
}

void TestDates::lastDayOfMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, last);
    QCOMPARE(tessela::lastDayOfMonth(year, month), last);
    // The QDate overload is checked only for valid rows, as QDate(year, 0, 1) or QDate(year, 13,
    // 1) would itself be null.
    if (last.isValid())
        QCOMPARE(tessela::lastDayOfMonth(QDate(year, month, 1)), last);
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"

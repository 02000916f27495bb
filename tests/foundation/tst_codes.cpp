// SPDX-License-Identifier: GPL-3.0-or-later

// The one check of codes from outside: digits only, within a length.

#include "codes.h"

#include <QTest>

using namespace tessela;

// Each row of the data table gives a text, a digit bound and whether tessela::isCode should accept
// it, so every case runs through the one isCode slot.
class tst_Codes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isCode_data();
    void isCode();
};

void tst_Codes::isCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<bool>("code");

    QTest::newRow("one digit") << "7" << MaxCodeDigits << true;
    QTest::newRow("leading zeros") << "0012" << MaxCodeDigits << true;
    // With MaxCodeDigits as the bound, nine digits pass and ten fail, so these two rows fix the
    // default bound between nine and ten digits inclusive.
    QTest::newRow("nine digits") << "123456789" << MaxCodeDigits << true;
    QTest::newRow("ten digits") << "1234567890" << MaxCodeDigits << false;
    // Thirty nines would overflow a 64-bit integer; the expected false follows from length alone,
    // whatever a numeric conversion would do.
    QTest::newRow("beyond a 64-bit number")
        << QString(30, QLatin1Char('9')) << MaxCodeDigits << false;
    // The bound is inclusive: three digits pass under a bound of 3, four fail.
    QTest::newRow("a shorter bound") << "123" << 3 << true;
    QTest::newRow("over a shorter bound") << "1234" << 3 << false;
    QTest::newRow("empty") << "" << MaxCodeDigits << false;
    QTest::newRow("letter") << "12a" << MaxCodeDigits << false;
    QTest::newRow("space before") << " 12" << MaxCodeDigits << false;
    QTest::newRow("space after") << "12 " << MaxCodeDigits << false;
    // Signs, spaces and SQL or quote characters are all refused, so an accepted code is bare ASCII
    // digits.
    QTest::newRow("sign") << "-1" << MaxCodeDigits << false;
    QTest::newRow("plus") << "+1" << MaxCodeDigits << false;
    QTest::newRow("SQL") << "1 OR 1=1" << MaxCodeDigits << false;
    QTest::newRow("quote") << "1'" << MaxCodeDigits << false;
    // Characters Unicode counts as digits or digit-like are refused too; only '0' to '9' pass.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢") << MaxCodeDigits << false;
    QTest::newRow("full-width digit") << QString::fromUtf8("１") << MaxCodeDigits << false;
    QTest::newRow("superscript two") << QString::fromUtf8("²") << MaxCodeDigits << false;
}

void tst_Codes::isCode()
{
    QFETCH(QString, text);
    QFETCH(int, maxDigits);
    QTEST(tessela::isCode(text, maxDigits), "code");
}

QTEST_GUILESS_MAIN(tst_Codes)
#include "tst_codes.moc"

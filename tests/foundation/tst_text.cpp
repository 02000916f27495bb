// SPDX-License-Identifier: GPL-3.0-or-later

#include "text.h"

#include <QTest>

#include <limits>

// Each *_data slot fills a table, and QtTest runs the matching slot once per row, fetching that
// row's columns by name.
class TestText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void soDigitos_data();
    void soDigitos();
    void zerosEsquerda_data();
    void zerosEsquerda();
    void isBlank_data();
    void isBlank();
};

// The rows expect non-digits to be dropped first, then the rightmost `width` digits kept, then
// zeros added on the left. For example, "12.345.6" filters to "123456" and keeps "3456", and "abc"
// at width 3 gives "000".
void TestText::soDigitos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("digits");
    QTest::newRow("pads") << "12" << 4 << "0012";
    QTest::newRow("drops non-digits") << " 1.2-3a" << 4 << "0123";
    QTest::newRow("exact") << "1234" << 4 << "1234";
    QTest::newRow("keeps rightmost") << "123456" << 4 << "3456";
    QTest::newRow("digits counted after filtering") << "12.345.6" << 4 << "3456";
    QTest::newRow("no digits") << "abc" << 3 << "000";
    QTest::newRow("empty") << "" << 2 << "00";
    // Arabic-Indic digits do not count as digits, so only the ASCII '3' is left and it is padded
    // to "03".
    QTest::newRow("other scripts' digits dropped")
        << QString::fromUtf8("\u0661\u06623") << 2 << "03";
    // A width of zero or below gives an empty string, even when there are digits.
    QTest::newRow("width 0") << "123" << 0 << "";
    QTest::newRow("negative width") << "123" << -1 << "";
}

void TestText::soDigitos()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, digits);
    QCOMPARE(tessela::SoDigitos(text, width), digits);
}

// The sign is dropped and the magnitude is padded or cut to the rightmost `width` digits, the same
// way as with text.
void TestText::zerosEsquerda_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("digits");
    QTest::newRow("pads") << qint64(42) << 4 << "0042";
    QTest::newRow("zero") << qint64(0) << 3 << "000";
    QTest::newRow("keeps rightmost") << qint64(123456) << 4 << "3456";
    QTest::newRow("negative drops sign") << qint64(-42) << 4 << "0042";
    // The lowest qint64 has no positive qint64 counterpart, yet its magnitude,
    // 9223372036854775808, must come out whole and padded to 20 digits.
    QTest::newRow("min") << std::numeric_limits<qint64>::min() << 20 << "09223372036854775808";
}

void TestText::zerosEsquerda()
{
    QFETCH(qint64, number);
    QFETCH(int, width);
    QFETCH(QString, digits);
    QCOMPARE(tessela::ZerosEsquerda(number, width), digits);
}

// Only empty, null, space, tab, CR and LF count as blank. Slashes and the no-break space U+00A0
// make a string non-blank.
void TestText::isBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("null") << QString() << true;
    QTest::newRow("spaces") << "   " << true;
    QTest::newRow("tabs and line ends") << " \t\r\n" << true;
    QTest::newRow("text") << "  a " << false;
    QTest::newRow("date edit separators") << "  /  /    " << false;
    QTest::newRow("no-break space is text") << QString(QChar(0xA0)) << false;
}

void TestText::isBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(tessela::isBlank(text), blank);
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"

// SPDX-License-Identifier: GPL-3.0-or-later

#include "numberformat.h"

#include <QTest>

#include <limits>

namespace tessela {
// Shows both amounts when a comparison fails.
char *toString(const Money &m)
{
    return qstrdup(m.toDecimalString().toUtf8().constData());
}
} // namespace tessela

using tessela::Money;
using tessela::NumberFormat;

// Every expected text uses ',' for the decimal point and '.' for grouping, whatever the pattern
// writes.
class TestNumberFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatMoney_data();
    void formatMoney();
    void formatDouble_data();
    void formatDouble();
    void formatInteger_data();
    void formatInteger();
    void parseFormattedAmount_data();
    void parseFormattedAmount();
    void readBackWhatWasPrinted_data();
    void readBackWhatWasPrinted();
};

// The optional is dereferenced without a check, so only texts that fromDecimalString accepts may
// be passed.
static Money amount(const char *text)
{
    return *Money::fromDecimalString(QString::fromLatin1(text));
}

void TestNumberFormat::formatMoney_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Money>("value");
    QTest::addColumn<QString>("text");

    // The first section is used for positive values and the second for negative ones. The second
    // section supplies its own '-', so no extra sign is added.
    const QString amounts = QStringLiteral("#,0.00;-#,0.00");
    QTest::newRow("grouping") << amounts << amount("1234567.891") << "1.234.567,89";
    QTest::newRow("negative below one") << amounts << amount("-0.5") << "-0,50";
    QTest::newRow("zero") << amounts << Money() << "0,00";
    QTest::newRow("hundreds") << amounts << amount("100") << "100,00";
    QTest::newRow("thousand") << amounts << amount("1000") << "1.000,00";
    QTest::newRow("six digits") << amounts << amount("-123456") << "-123.456,00";
    // Amounts are rounded to the pattern's decimals with ties away from zero: 0.005 becomes 0,01.
    QTest::newRow("tie away") << amounts << amount("0.005") << "0,01";
    QTest::newRow("negative tie away") << amounts << amount("-0.005") << "-0,01";
    // -0.0049 rounds to 0,00, and a result of zero takes no minus sign.
    QTest::newRow("rounds to zero, no minus") << amounts << amount("-0.0049") << "0,00";
    // 999.995 rounds up to 1000,00, which then gains a group separator.
    QTest::newRow("carry into thousands") << amounts << amount("999.995") << "1.000,00";
    // The largest raw value, 922337203685477.5807, rounds down to ,58 at two decimals.
    QTest::newRow("largest") << amounts << Money::fromRaw(std::numeric_limits<qint64>::max())
                             << "922.337.203.685.477,58";

    const QString parentheses = QStringLiteral("#,0.00;(#,0.00)");
    // The negative section wraps the digits in parentheses, and no '-' is printed.
    QTest::newRow("parentheses") << parentheses << amount("-12") << "(12,00)";
    QTest::newRow("parentheses grouped") << parentheses << amount("-1234.5") << "(1.234,50)";
    QTest::newRow("parentheses positive") << parentheses << amount("12") << "12,00";

    // With only one section, negatives use it with a '-' in front.
    QTest::newRow("one section negative") << "#,##0.00" << amount("-1234.5") << "-1.234,50";
    QTest::newRow("one section below one") << "#,##0.00" << amount("0.5") << "0,50";
    QTest::newRow("#,0.00") << "#,0.00" << amount("1234567") << "1.234.567,00";
    // Any ',' among the integer placeholders turns on grouping in threes, wherever it stands.
    QTest::newRow("#,#0.00") << "#,#0.00;-#,#0.00" << amount("1234.5") << "1.234,50";
    QTest::newRow("#,#0.00 negative") << "#,#0.00;-#,#0.00" << amount("-0.25") << "-0,25";
    QTest::newRow("no grouping") << "0.00" << amount("1234567.1") << "1234567,10";

    // Classification digits with a trailing point: the point is literal text.
    QTest::newRow("0.") << "0." << amount("3") << "3.";
    QTest::newRow("00.") << "00." << amount("5") << "05.";
    QTest::newRow("00. two digits") << "00." << amount("12") << "12.";
    QTest::newRow("0. rounds") << "0." << amount("3.5") << "4.";

    QTest::newRow("0") << "0" << amount("42") << "42";
    QTest::newRow("0 negative") << "0" << amount("-42") << "-42";
    QTest::newRow("0 zero") << "0" << Money() << "0";
    // Each '0' forces a digit, padding 7 to 0007, while longer numbers are not cut.
    QTest::newRow("0000") << "0000" << amount("7") << "0007";
    QTest::newRow("0000 longer") << "0000" << amount("12345") << "12345";

    // '#' decimals are optional, so trailing zeros are dropped: 1.50 prints as 1,5.
    QTest::newRow("optional decimals") << "0.##" << amount("1.5") << "1,5";
    QTest::newRow("optional decimals none") << "0.##" << amount("1") << "1";
    QTest::newRow("optional decimals round") << "0.##" << amount("1.256") << "1,26";
    // With no '0' in the integer part, 0.5 prints with no integer digit at all.
    QTest::newRow("no integer digit") << "#.##" << amount("0.5") << ",5";
    QTest::newRow("literal prefix") << "R$ #,0.00" << amount("1234") << "R$ 1.234,00";
    QTest::newRow("quoted literal") << "'Total: '#,0.00" << amount("1234") << "Total: 1.234,00";
    // Text in double or single quotes is printed as written, and a ';' inside it does not start a
    // new section.
    QTest::newRow("quoted separator") << "\"a;b \"0" << amount("1") << "a;b 1";
    QTest::newRow("zero section") << "#,0.00;-#,0.00;\"-\"" << Money() << "-";
    // The zero section is chosen after rounding, so 0.004 at two decimals counts as zero.
    QTest::newRow("zero section after rounding")
        << "#,0.00;-#,0.00;zero" << amount("0.004") << "zero";
    QTest::newRow("zero section unused") << "#,0.00;-#,0.00;zero" << amount("-1") << "-1,00";
    // An empty negative section falls back to the first section with a '-' in front.
    QTest::newRow("empty negative section") << "#,0.00;;zero" << amount("-5") << "-5,00";
    // An empty pattern prints the amount with only the decimals it needs and no grouping.
    QTest::newRow("empty pattern") << "" << amount("-1234.5") << "-1234,5";
}

void TestNumberFormat::formatMoney()
{
    QFETCH(QString, pattern);
    QFETCH(Money, value);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat(pattern).format(value), text);
    // formatFloat is expected to give the same text as a NumberFormat built from the same pattern.
    QCOMPARE(tessela::formatFloat(pattern, value), text);
}

void TestNumberFormat::formatDouble_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Rounded from the shortest decimal: 2.675 and 1.005 are ties, not 2.67499… and 1.00499….
    QTest::newRow("2.675") << "#,0.00;-#,0.00" << 2.675 << "2,68";
    QTest::newRow("1.005") << "#,0.00;-#,0.00" << 1.005 << "1,01";
    QTest::newRow("-1.005") << "#,0.00;(#,0.00)" << -1.005 << "(1,01)";
    // Doubles are not limited to the Money range: 1e20 still prints every grouped digit.
    QTest::newRow("beyond Money") << "#,0" << 1e20 << "100.000.000.000.000.000.000";
    // -1e-10 rounds to zero at two decimals and so takes no minus sign.
    QTest::newRow("tiny negative") << "#,0.00;-#,0.00" << -1e-10 << "0,00";
    QTest::newRow("negative zero") << "0.00" << -0.0 << "0,00";
    // NaN and infinities ignore the pattern and print as fixed words.
    QTest::newRow("nan") << "0.00" << std::numeric_limits<double>::quiet_NaN() << "NAN";
    QTest::newRow("-inf") << "0.00" << -std::numeric_limits<double>::infinity() << "-INF";
}

void TestNumberFormat::formatDouble()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat(pattern).format(value), text);
    QCOMPARE(tessela::formatFloat(pattern, value), text);
}

void TestNumberFormat::formatInteger_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << "#,0" << qint64(1234567) << "1.234.567";
    QTest::newRow("decimals") << "#,0.00;-#,0.00" << qint64(-1234) << "-1.234,00";
    // qint64 min is grouped in full, which shows that the integer overload does not go through
    // Money.
    QTest::newRow("min") << "#,0" << std::numeric_limits<qint64>::min()
                         << "-9.223.372.036.854.775.808";
    QTest::newRow("00.") << "00." << qint64(9) << "09.";
}

void TestNumberFormat::formatInteger()
{
    QFETCH(QString, pattern);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat(pattern).format(std::int64_t(value)), text);
}

void TestNumberFormat::parseFormattedAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Money>("value");
    QTest::newRow("grouped") << "1.234,56" << amount("1234.56");
    QTest::newRow("negative") << "-0,50" << amount("-0.5");
    QTest::newRow("parentheses") << "(12,00)" << amount("-12");
    QTest::newRow("empty") << "" << Money();
    QTest::newRow("zero") << "0,00" << Money();
    QTest::newRow("millions") << "1.234.567,89" << amount("1234567.89");
    QTest::newRow("no decimals") << "12" << amount("12");
    QTest::newRow("leading blanks") << "  -3,5" << amount("-3.5");
    // Dots are ignored as grouping, and only the last comma is the decimal point, so "1,2,3" reads
    // as 12.3.
    QTest::newRow("last comma is the point") << "1,2,3" << amount("12.3");
    // A minus sign that does not come first is ignored rather than refused.
    QTest::newRow("minus not first") << "3-" << amount("3");
    // Text with no digits, like the empty string, reads as zero instead of failing.
    QTest::newRow("letters") << "abc" << Money();
    // The text is rounded to four decimals with ties away from zero: 0,00005 becomes 0.0001.
    QTest::newRow("five decimals") << "0,00005" << amount("0.0001");
}

void TestNumberFormat::parseFormattedAmount()
{
    QFETCH(QString, text);
    QFETCH(Money, value);
    QCOMPARE(tessela::parseFormattedAmount(text), value);
}

void TestNumberFormat::readBackWhatWasPrinted_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Money>("value");
    // 4 patterns × 6 amounts give 24 rows, each named from its pattern and amount.
    for (const char *pattern : {"#,0.00;-#,0.00", "#,0.00;(#,0.00)", "#,##0.00", "#,0.00"}) {
        for (const char *value : {"0", "0.004", "-0.005", "1234567.891", "-98765.4321", "999.999"})
            QTest::addRow("%s %s", pattern, value) << QString::fromLatin1(pattern) << amount(value);
    }
}

void TestNumberFormat::readBackWhatWasPrinted()
{
    QFETCH(QString, pattern);
    QFETCH(Money, value);
    const QString printed = NumberFormat(pattern).format(value);
    // Every pattern prints two decimals, so reading the text back gives the amount rounded to
    // cents: -0.005 prints as -0,01 and reads as -0.01, and 999.999 prints as 1.000,00.
    QCOMPARE(tessela::parseFormattedAmount(printed), value.roundedToCents());
}

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"

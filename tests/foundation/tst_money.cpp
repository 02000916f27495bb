// SPDX-License-Identifier: GPL-3.0-or-later

#include "money.h"
#include "usererror.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace tessela {
// Shows both amounts when a comparison fails.
char *toString(const Money &m)
{
    // QtTest frees the returned string with delete[], which is why qstrdup is used to allocate it.
    return qstrdup(m.toDecimalString().toUtf8().constData());
}
} // namespace tessela

using tessela::Money;

// raw() holds amounts in ten-thousandths, so 1.00 is raw 10000 and fromCents(100) equals
// fromDouble(1.0). Every rounding checked here sends ties away from zero.
class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromDouble_data();
    void fromDouble();
    void fromDoubleRefusesWhatDoesNotFit_data();
    void fromDoubleRefusesWhatDoesNotFit();
    void sumOfTenthsIsExact();
    void fromScaled_data();
    void fromScaled();
    void toScaled_data();
    void toScaled();
    void toScaledOutOfRange();
    void roundedToCents_data();
    void roundedToCents();
    void decimalString_data();
    void decimalString();
    void fromDecimalString_data();
    void fromDecimalString();
    void multipliedBy_data();
    void multipliedBy();
    void dividedBy_data();
    void dividedBy();
    void dividedByZero();
};

void TestMoney::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("zero") << 0.0 << qint64(0);
    // Negative zero becomes plain zero rather than a signed zero.
    QTest::newRow("negative zero") << -0.0 << qint64(0);
    // Ties at the fifth decimal go away from zero.
    QTest::newRow("tie up") << 0.00005 << qint64(1);
    QTest::newRow("tie down") << -0.00005 << qint64(-1);
    QTest::newRow("below tie") << 0.000049999 << qint64(0);
    // The shortest decimal counts, not the binary expansion (2.67499999…, 1.0000499999…).
    QTest::newRow("2.675") << 2.675 << qint64(26750);
    QTest::newRow("0.145") << 0.145 << qint64(1450);
    // 1.00005 is a tie at the fifth decimal and rounds away from zero to 1.0001, raw 10001.
    QTest::newRow("1.00005") << 1.00005 << qint64(10001);
    QTest::newRow("-1.23455") << -1.23455 << qint64(-12346);
    // 0.1 + 0.2 is 0.30000000000000004 as a double, which rounds to 0.3000, raw 3000.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << qint64(3000);
    QTest::newRow("many decimals") << 1.23456789 << qint64(12346);
    // Thirteen digits of magnitude still round correctly: ...12345 at the fifth decimal becomes
    // ...1235.
    QTest::newRow("large tie") << 123456789.12345 << qint64(1234567891235);
    QTest::newRow("1234567.891") << 1234567.891 << qint64(12345678910);
    QTest::newRow("NUMERIC(15,2) max") << 9999999999999.99 << qint64(99999999999999900);
    // Magnitudes just below 1e15 are accepted: -900000000000000.5 × 10000 = -9000000000000005000
    // still fits in qint64.
    QTest::newRow("1e14 range") << -900000000000000.5 << qint64(-9000000000000005000);
    QTest::newRow("tiny") << 1e-300 << qint64(0);
}

void TestMoney::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Money::fromDouble(value).raw(), raw);
}

void TestMoney::fromDoubleRefusesWhatDoesNotFit_data()
{
    QTest::addColumn<double>("value");
    // 1e15 × 10000 = 1e19 is beyond the qint64 maximum of about 9.22e18, so it is refused with a
    // UserError, as are NaN and infinity.
    QTest::newRow("1e15") << 1e15;
    QTest::newRow("-1e15") << -1e15;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("inf") << std::numeric_limits<double>::infinity();
}

void TestMoney::fromDoubleRefusesWhatDoesNotFit()
{
    QFETCH(double, value);
    QVERIFY_THROWS_EXCEPTION(tessela::UserError, Money::fromDouble(value));
}

void TestMoney::sumOfTenthsIsExact()
{
    Money sum;
    double doubleSum = 0;
    for (int i = 0; i < 10; ++i) {
        // Each 0.1 becomes exactly raw 1000, so ten of them add up to 10000 with no drift.
        sum += Money::fromDouble(0.1);
        doubleSum += 0.1;
    }
    QVERIFY(doubleSum != 1.0); // the reason Money exists
    QCOMPARE(sum, Money::fromCents(100));
}

void TestMoney::fromScaled_data()
{
    QTest::addColumn<qint64>("scaled");
    QTest::addColumn<int>("scale");
    QTest::addColumn<qint64>("raw");
    // With scale 2 the value is in hundredths: 12345 × 100 = 1234500 raw, which is 123.45.
    QTest::newRow("NUMERIC(15,2)") << qint64(12345) << 2 << qint64(1234500);
    QTest::newRow("negative") << qint64(-12345) << 2 << qint64(-1234500);
    // Scale 0 means whole units, multiplied by 10000.
    QTest::newRow("integer") << qint64(7) << 0 << qint64(70000);
    QTest::newRow("scale 4") << qint64(-1) << 4 << qint64(-1);
    // Scale 6 has more decimals than Money keeps: 123456789 / 100 = 1234567.89, which rounds to
    // 1234568.
    QTest::newRow("scale 6 rounds") << qint64(123456789) << 6 << qint64(1234568);
    // -1234565 / 100 = -12345.65, a tie that rounds away from zero to -12346.
    QTest::newRow("scale 6 tie") << qint64(-1234565) << 6 << qint64(-12346);
    QTest::newRow("scale 5 tie") << qint64(5) << 5 << qint64(1);
    // qint64 max divided by 10^14 is 92233.72…, which rounds to 92234 without overflowing.
    QTest::newRow("scale 18") << std::numeric_limits<qint64>::max() << 18 << qint64(92234);
    // A negative scale multiplies: 12 × 10^2 = 1200 units, which is raw 12000000.
    QTest::newRow("negative scale") << qint64(12) << -2 << qint64(12000000);
}

void TestMoney::fromScaled()
{
    QFETCH(qint64, scaled);
    QFETCH(int, scale);
    QFETCH(qint64, raw);
    QCOMPARE(Money::fromScaled(scaled, scale).raw(), raw);
}

void TestMoney::toScaled_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("scale");
    QTest::addColumn<qint64>("scaled");
    QTest::newRow("cents exact") << qint64(1234500) << 2 << qint64(12345);
    // Scale 2 divides raw by 100: 1234550 / 100 = 12345.5, which rounds away from zero to 12346.
    QTest::newRow("cents tie") << qint64(1234550) << 2 << qint64(12346);
    QTest::newRow("cents negative tie") << qint64(-1234550) << 2 << qint64(-12346);
    QTest::newRow("cents below tie") << qint64(1234549) << 2 << qint64(12345);
    QTest::newRow("scale 4") << qint64(12345) << 4 << qint64(12345);
    // Scales above 4 multiply with no rounding: -12345 × 100 = -1234500.
    QTest::newRow("scale 6") << qint64(-12345) << 6 << qint64(-1234500);
    QTest::newRow("units tie") << qint64(5000) << 0 << qint64(1);
    QTest::newRow("units negative tie") << qint64(-5000) << 0 << qint64(-1);
    QTest::newRow("units below tie") << qint64(4999) << 0 << qint64(0);
    // 99999999 / 100 = 999999.99 rounds up and carries into a new digit: 1000000.
    QTest::newRow("carry") << qint64(99999999) << 2 << qint64(1000000);
}

void TestMoney::toScaled()
{
    QFETCH(qint64, raw);
    QFETCH(int, scale);
    QFETCH(qint64, scaled);
    QCOMPARE(Money::fromRaw(raw).toScaled(scale), scaled);
    // Only scales of 4 or more keep every digit of raw, so only those are expected to read back to
    // the same raw value.
    if (scale >= 4) // exact scales read back to the same amount
        QCOMPARE(Money::fromScaled(scaled, scale).raw(), raw);
}

void TestMoney::toScaledOutOfRange()
{
    // qint64 max × 100 does not fit, which is reported as a UserError, while a negative scale
    // below is refused with invalid_argument, although fromScaled accepts one.
    QVERIFY_THROWS_EXCEPTION(tessela::UserError,
                             Money::fromRaw(std::numeric_limits<qint64>::max()).toScaled(6));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Money::fromRaw(1).toScaled(-1));
}

void TestMoney::roundedToCents_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("rounded");
    // The result stays in ten-thousandths and rounds to a multiple of 100: 10050 is 1.0050, a tie,
    // so it becomes 10100.
    QTest::newRow("tie") << qint64(10050) << qint64(10100);
    QTest::newRow("negative tie") << qint64(-10050) << qint64(-10100);
    QTest::newRow("below") << qint64(10049) << qint64(10000);
    // -49 is -0.0049, below half a cent, so it rounds to zero.
    QTest::newRow("small negative") << qint64(-49) << qint64(0);
}

void TestMoney::roundedToCents()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, rounded);
    QCOMPARE(Money::fromRaw(raw).roundedToCents().raw(), rounded);
}

void TestMoney::decimalString_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    // The text always has four decimals, a '.' point and a leading '-' for negatives.
    QTest::newRow("plain") << qint64(-12345000) << QStringLiteral("-1234.5000");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0.0000");
    QTest::newRow("small") << qint64(5) << QStringLiteral("0.0005");
    QTest::newRow("small negative") << qint64(-5) << QStringLiteral("-0.0005");
    // qint64 min is printed in full, so the sign and digits are produced without negating the
    // value.
    QTest::newRow("min") << std::numeric_limits<qint64>::min()
                         << QStringLiteral("-922337203685477.5808");
}

void TestMoney::decimalString()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    QCOMPARE(Money::fromRaw(raw).toDecimalString(), text);
    // Each row must read back through fromDecimalString to the same raw value.
    QCOMPARE(Money::fromDecimalString(text), std::optional(Money::fromRaw(raw)));
}

void TestMoney::fromDecimalString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("plus") << "+1.5" << true << qint64(15000);
    QTest::newRow("no integer") << ".5" << true << qint64(5000);
    QTest::newRow("no decimals") << "5." << true << qint64(50000);
    QTest::newRow("leading zeros") << "007" << true << qint64(70000);
    // A fifth decimal is rounded like fromDouble does: -0.00005 is a tie and becomes raw -1.
    QTest::newRow("five decimals tie") << "-0.00005" << true << qint64(-1);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
    QTest::newRow("point only") << "." << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("comma") << "1,5" << false << qint64(0);
    // Blanks, commas and exponents are all refused, and std::nullopt is returned instead of a
    // partial value.
    QTest::newRow("blank") << " 1" << false << qint64(0);
    QTest::newRow("letters") << "1e5" << false << qint64(0);
    // 922337203685478 × 10000 is above the largest raw value, whose amount is
    // 922337203685477.5807.
    QTest::newRow("too large") << "922337203685478" << false << qint64(0);
}

void TestMoney::fromDecimalString()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, raw);
    const std::optional<Money> m = Money::fromDecimalString(text);
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->raw(), raw);
}

void TestMoney::multipliedBy_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint64>("product");
    // raw 1000000 is 100.0000; × 0.15 gives 15.0000, raw 150000.
    QTest::newRow("percentage") << qint64(1000000) << 0.15 << qint64(150000);
    QTest::newRow("tie") << qint64(1) << 0.5 << qint64(1);
    QTest::newRow("negative tie") << qint64(-1) << 0.5 << qint64(-1);
    // 10000 × 1/3 = 3333.33…, which rounds to 3333.
    QTest::newRow("third") << qint64(10000) << 1.0 / 3 << qint64(3333);
    // 0,0010 × 0.15 is a tie at 0,00015: 0.15 counts as its decimal, not as its binary
    // value 0.14999999999999999445, which would round down to 0,0001.
    QTest::newRow("decimal factor tie") << qint64(10) << 0.15 << qint64(2);
    // 12345678 × -2.5 = -30864195 exactly, so a negative factor only flips the sign.
    QTest::newRow("negative factor") << qint64(12345678) << -2.5 << qint64(-30864195);
    QTest::newRow("tiny factor") << qint64(12345678) << 1e-300 << qint64(0);
    // A zero amount stays zero even with a huge factor, so this product is not refused as out of
    // range.
    QTest::newRow("zero") << qint64(0) << 1e300 << qint64(0);
}

void TestMoney::multipliedBy()
{
    QFETCH(qint64, raw);
    QFETCH(double, factor);
    QFETCH(qint64, product);
    QCOMPARE(Money::fromRaw(raw).multipliedBy(factor).raw(), product);
}

void TestMoney::dividedBy_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("quotient");
    // The divisor is a plain integer and raw is divided directly: 10000 / 3 = 3333.33… gives 3333.
    QTest::newRow("third") << qint64(10000) << qint64(3) << qint64(3333);
    QTest::newRow("two thirds") << qint64(20000) << qint64(3) << qint64(6667);
    // 5 / 2 = 2.5 is a tie and rounds away from zero to 3. The next rows show that the sign of the
    // quotient, not of the dividend, decides the direction.
    QTest::newRow("tie") << qint64(5) << qint64(2) << qint64(3);
    QTest::newRow("negative tie") << qint64(-5) << qint64(2) << qint64(-3);
    QTest::newRow("negative divisor") << qint64(5) << qint64(-2) << qint64(-3);
    // -7 / -2 = 3.5 is positive, so it rounds up to 4.
    QTest::newRow("both negative") << qint64(-7) << qint64(-2) << qint64(4);
    QTest::newRow("below tie") << qint64(7) << qint64(5) << qint64(1);
}

void TestMoney::dividedBy()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, divisor);
    QFETCH(qint64, quotient);
    QCOMPARE(Money::fromRaw(raw).dividedBy(divisor).raw(), quotient);
}

void TestMoney::dividedByZero()
{
    // Division by zero throws std::domain_error, while a quotient that does not fit throws
    // UserError.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Money::fromCents(100).dividedBy(0));
    // qint64 min / -1 would be qint64 max + 1, which cannot be held.
    QVERIFY_THROWS_EXCEPTION(tessela::UserError,
                             Money::fromRaw(std::numeric_limits<qint64>::min()).dividedBy(-1));
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"

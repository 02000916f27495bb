// SPDX-License-Identifier: GPL-3.0-or-later

#include "cipher.h"
#include "win1252.h"

#include <QTest>

#include <stdexcept>

using tessela::CharacterCipher;

class TestCipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handVectors_data();
    void handVectors();
    void roundTrip_data();
    void roundTrip();
    void textForms();
    void emptyKeyIsRefused();
};

// Worked out by hand from the rule. With the default key K = "#$%&" (codes 35, 36, 37, 38),
// the operand at position n is (K[(n mod 4) + 1] + n) AND 255:
//   n=1: K[2]='$' 36+1 = 37 = 0x25     n=2: K[3]='%' 37+2 = 39 = 0x27
//   n=3: K[4]='&' 38+3 = 41 = 0x29     n=4: K[1]='#' 35+4 = 39 = 0x27
//   n=5: K[2]='$' 36+5 = 41 = 0x29
// "ABC": reversed "CBA" = 43 42 41;
//   43^25 = 0100 0011 ^ 0010 0101 = 0110 0110 = 66 'f'
//   42^27 = 0100 0010 ^ 0010 0111 = 0110 0101 = 65 'e'
//   41^29 = 0100 0001 ^ 0010 1001 = 0110 1000 = 68 'h'            -> "feh"
// "12345" (longer than the key): reversed "54321" = 35 34 33 32 31;
//   35^25 = 10, 34^27 = 13, 33^29 = 1A, 32^27 = 15, 31^29 = 18      -> 10 13 1A 15 18
// "%": reversed "%" = 25; 25^25 = 00: a byte that enciphers to zero -> 00
// Key "\xFF" (L = 1, so every position uses K[1] = 255): operand (255 + n) AND 255 = n - 1.
// "ab": reversed "ba" = 62 61; 62^00 = 62 'b', 61^01 = 60 '`'       -> "b`"
void TestCipher::handVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("enciphered");
    const QByteArray key = CharacterCipher::defaultKey();
    QTest::newRow("ABC") << key << QByteArray("ABC") << QByteArray("feh");
    QTest::newRow("12345") << key << QByteArray("12345") << QByteArray("\x10\x13\x1A\x15\x18");
    QTest::newRow("to zero") << key << QByteArray("%") << QByteArray(1, '\0');
    QTest::newRow("AND 255") << QByteArray("\xFF") << QByteArray("ab") << QByteArray("b`");
    QTest::newRow("empty") << key << QByteArray() << QByteArray();
}

void TestCipher::handVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, enciphered);
    const CharacterCipher cipher(key);
    QCOMPARE(cipher.encipher(plain), enciphered);
    QCOMPARE(cipher.decipher(enciphered), plain);
}

void TestCipher::roundTrip_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QByteArray long300;
    for (int i = 0; i < 300; ++i)
        long300.append(char('A' + i % 26));
    const QByteArray key = CharacterCipher::defaultKey();
    QTest::newRow("all bytes") << key << all;
    // Past position 219 the operand wraps: 35 + 221 = 256 -> 0.
    QTest::newRow("300 bytes") << key << long300;
    QTest::newRow("permissions") << key << QByteArray("NNNNNNNNNNNNNNNNNNNS");
    QTest::newRow("key of 1") << QByteArray("!") << all;
    QTest::newRow("key of 7") << QByteArray("*+-/:<>") << long300;
}

void TestCipher::roundTrip()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    const CharacterCipher cipher(key);
    const QByteArray enciphered = cipher.encipher(plain);
    QCOMPARE(enciphered.size(), plain.size());
    QVERIFY(enciphered != plain);
    QCOMPARE(cipher.decipher(enciphered), plain);
}

void TestCipher::textForms()
{
    const CharacterCipher cipher;
    const QString user = QStringLiteral("JOÃO€");
    const QString enciphered = cipher.encipherText(user);
    QCOMPARE(tessela::toWin1252(enciphered), cipher.encipher(tessela::toWin1252(user)));
    QCOMPARE(cipher.decipherText(enciphered), user);
    QVERIFY_THROWS_EXCEPTION(tessela::Win1252Error, cipher.encipherText(QString(QChar(0x4E2D))));
}

void TestCipher::emptyKeyIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CharacterCipher{QByteArray()});
}

QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"

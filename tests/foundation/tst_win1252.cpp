// SPDX-License-Identifier: GPL-3.0-or-later

#include "win1252.h"

#include <QTest>

using tessela::fromWin1252;
using tessela::toWin1252;

// These tests cover single known bytes in both directions, a round trip of every byte, and refusal
// of characters that have no Windows-1252 byte.
class TestWin1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownBytes_data();
    void knownBytes();
    void allBytesRoundTrip();
    void refused_data();
    void refused();
};

void TestWin1252::knownBytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("ascii") << 0x41 << 0x41;
    QTest::newRow("nul") << 0x00 << 0x00;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // The unassigned bytes 0x81 and 0x9D map to the code point of the same value, and back again,
    // so every byte still has a character.
    QTest::newRow("unassigned 81") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("unassigned 9D") << 0x9D << 0x9D;
    QTest::newRow("left quote") << 0x93 << 0x201C;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("c cedilla") << 0xE7 << 0xE7;
    QTest::newRow("A tilde") << 0xC3 << 0xC3;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestWin1252::knownBytes()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    // Each row becomes a one-byte array and a one-character string, and the test checks decoding
    // and encoding against each other.
    const QByteArray bytes(1, char(byte));
    const QString text{QChar(char16_t(unicode))};
    QCOMPARE(fromWin1252(bytes), text);
    QCOMPARE(toWin1252(text), bytes);
}

// All 256 bytes decode to 256 characters and encode back unchanged, both through the throwing
// toWin1252 and through the bool-returning tryToWin1252. Finding each character first at its own
// index shows that no two bytes share a character.
void TestWin1252::allBytesRoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWin1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(toWin1252(text), all);
    QByteArray out;
    QVERIFY(tessela::tryToWin1252(text, out));
    QCOMPARE(out, all);
    // Distinct bytes give distinct characters.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(text.indexOf(text[i]), qsizetype(i));
}

void TestWin1252::refused_data()
{
    QTest::addColumn<QString>("text");
    // position is the UTF-16 index of the first refused unit. In "Ação " followed by U+4E2D it is
    // 5. For the emoji it is 1, the high surrogate. With two refused characters it is 0.
    QTest::addColumn<qsizetype>("position");
    // U+0080 is Latin-1's reading of 0x80, which Windows-1252 gives to the euro sign.
    QTest::newRow("C1 control") << QStringLiteral("ab") + QChar(0x80) << qsizetype(2);
    QTest::newRow("CJK") << QStringLiteral("Ação ") + QChar(0x4E2D) << qsizetype(5);
    QTest::newRow("emoji (surrogate pair)")
        << QString::fromUtf8("x\xF0\x9F\x98\x80y") << qsizetype(1);
    QTest::newRow("first of several") << QString(QChar(0x0100)) + QChar(0x0101) << qsizetype(0);
}

// toWin1252 must throw Win1252Error carrying the refused position and the whole input, and
// tryToWin1252 must return false on the same text.
void TestWin1252::refused()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    try {
        toWin1252(text);
        QFAIL("no Win1252Error");
    } catch (const tessela::Win1252Error &e) {
        QCOMPARE(e.position(), position);
        QCOMPARE(e.text(), text);
    }
    QByteArray out;
    QVERIFY(!tessela::tryToWin1252(text, out));
}

QTEST_GUILESS_MAIN(TestWin1252)
#include "tst_win1252.moc"

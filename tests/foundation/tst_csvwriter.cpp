// SPDX-License-Identifier: GPL-3.0-or-later

// The one CSV writer: byte-order mark, ';', decimal comma, CR LF, quoting only where needed.

#include "csvwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessela;

// Tests the static field and amount helpers of CsvWriter and a whole save, checking the written
// bytes.
class tst_CsvWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void field_data();
    void field();
    void amount_data();
    void amount();
    void file();
};

void tst_CsvWriter::field_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Receita Tributária"
                           << "Receita Tributária";
    // A comma is not the separator, so text holding one is written bare.
    QTest::newRow("comma stays as is") << "1,5"
                                       << "1,5";
    // A field is quoted only when it holds ';', '"', LF or CR; inside the quotes each '"' is
    // doubled, so o "x" becomes "o ""x""".
    QTest::newRow("separator") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("quote") << "o \"x\""
                           << "\"o \"\"x\"\"\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    // An empty field stays empty rather than becoming a pair of quotes.
    QTest::newRow("empty") << ""
                           << "";
}

void tst_CsvWriter::field()
{
    QFETCH(QString, text);
    QTEST(CsvWriter::field(text), "written");
}

void tst_CsvWriter::amount_data()
{
    QTest::addColumn<QString>("decimal"); // Money's decimal text
    QTest::addColumn<QString>("written");
    // Amounts swap the decimal point for a comma; whole values gain ",00", and more than two
    // decimals are kept as given rather than rounded.
    QTest::newRow("cents") << "1234.56"
                           << "1234,56";
    QTest::newRow("whole") << "1000000"
                           << "1000000,00";
    QTest::newRow("negative") << "-0.06"
                              << "-0,06";
    QTest::newRow("zero") << "0"
                          << "0,00";
    QTest::newRow("four decimals kept") << "0.1234"
                                        << "0,1234";
    QTest::newRow("three decimals kept") << "2.505"
                                         << "2,505";
}

void tst_CsvWriter::amount()
{
    QFETCH(QString, decimal);
    // QVERIFY ends the row if the text does not parse, before the optional is dereferenced.
    const std::optional<Money> value = Money::fromDecimalString(decimal);
    QVERIFY(value);
    QTEST(CsvWriter::amount(*value), "written");
}

void tst_CsvWriter::file()
{
    CsvWriter csv;
    csv.addRow({QStringLiteral("descricao"), QStringLiteral("valor")});
    // fromCents(-123456) is -1234.56, so this cell reads -1234,56.
    csv.addRow(
        {QStringLiteral("Receita; \"Tributária\""), CsvWriter::amount(Money::fromCents(-123456))});
    // The temporary folder and the file written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.csv"));
    QString error;
    QVERIFY2(csv.save(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Expected bytes: the UTF-8 byte-order mark, then the cells joined by ';' with each row ended
    // by CR LF, the first cell of the second row quoted and its inner quotes doubled.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF")
                                 + QStringLiteral("descricao;valor\r\n"
                                                  "\"Receita; \"\"Tributária\"\"\";-1234,56\r\n")
                                       .toUtf8());
    // A path whose folders do not exist makes save return false and fill the error text.
    QVERIFY(!csv.save(dir.filePath(QStringLiteral("no/such/folder/x.csv")), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CsvWriter)
#include "tst_csvwriter.moc"

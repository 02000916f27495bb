// SPDX-License-Identifier: GPL-3.0-or-later

// The layout fonts map to the bundled fonts, and text is measured the same on every device.
#include "fonts.h"
#include "pagepainter.h"

#include <QFontInfo>
#include <QPainter>
#include <QtTest>

using namespace tessela::report;

class TestReportFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QCOMPARE(registerBundledFonts(), QStringList()); }
    void mapping_data();
    void mapping();
    void wrapIsIndependentOfTheDevice();
};

void TestReportFonts::mapping_data()
{
    QTest::addColumn<QString>("layoutFont");
    QTest::addColumn<QString>("family");
    QTest::newRow("draft") << "Draft 10cpi"
                           << "Liberation Mono";
    QTest::newRow("roman") << "Roman 20cpi"
                           << "Liberation Serif";
    QTest::newRow("tahoma") << "Tahoma"
                            << "DejaVu Sans Condensed";
    QTest::newRow("arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("any other") << "Wingdings"
                               << "Liberation Sans";
}

void TestReportFonts::mapping()
{
    QFETCH(QString, layoutFont);
    QFETCH(QString, family);
    QCOMPARE(bundledFamily(layoutFont), family);
    // The font really painted is the bundled one, not a substitute.
    const FontSpec fontSpec{layoutFont, 8, true, false, false};
    QCOMPARE(QFontInfo(makeFont(fontSpec)).family(), family);
}

void TestReportFonts::wrapIsIndependentOfTheDevice()
{
    const FontSpec fontSpec{"Roman 20cpi", 7, false, false, false};
    const QString text = "DEMONSTRATIVO DA RECEITA E DESPESA SEGUNDO AS CATEGORIAS ECONÔMICAS "
                         "— receitas correntes, de capital e intra-orçamentárias";
    TextMeasurer measurer;
    const QStringList lines = measurer.wrap(fontSpec, text, 40);
    QVERIFY(lines.size() > 2);
    // Measured before and after painting on a low-resolution screen image, with fonts cached.
    QImage screen(200, 200, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780); // 96 dpi
    screen.setDotsPerMeterY(3780);
    QPainter painter(&screen);
    painter.setFont(makeFont(fontSpec));
    painter.drawText(10, 10, text);
    painter.end();
    TextMeasurer other;
    QCOMPARE(other.wrap(fontSpec, text, 40), lines);
    for (const QString &line : lines)
        QVERIFY(measurer.width(fontSpec, line) <= 40);
    // Widths scale with the point size (no hinting at any size).
    FontSpec twice = fontSpec;
    twice.pointSize = 14;
    QVERIFY2(qAbs(measurer.width(twice, lines[0]) - 2 * measurer.width(fontSpec, lines[0])) < 0.05,
             qPrintable(QString("%1 %2")
                            .arg(measurer.width(twice, lines[0]))
                            .arg(measurer.width(fontSpec, lines[0]))));
}

QTEST_MAIN(TestReportFonts)
#include "tst_reportfonts.moc"

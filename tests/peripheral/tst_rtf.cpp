// SPDX-License-Identifier: GPL-3.0-or-later

#include "rtfreader.h"
#include "rtfwriter.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

using namespace tessela;

namespace {

QByteArray fixture(const QString &name)
{
    // FIXTURES is a path given at build time. A failed read returns empty bytes, which roundTrip
    // rejects before parsing.
    QFile f(QStringLiteral(FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Any alignment without the center, right or justify bits counts as "left".
QString alignmentName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

// One line per paragraph and per run: what a round trip must keep. The left indent is where the
// text begins, list indentation included.
QStringList describe(const QTextDocument &doc)
{
    // Margins are stored in pixels, and × 15 turns them into twips, since at 96 dpi one pixel is
    // 0.75 point, which is 15 twips. A 48-pixel margin gives 720, and each indent level adds
    // doc.indentWidth, with the list's own indent added as well.
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const QTextList *list = b.textList();
        lines << QStringLiteral("P %1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 list=%7")
                     .arg(alignmentName(f.alignment()))
                     .arg(qRound(
                         (f.leftMargin()
                          + (f.indent() + (list ? list->format().indent() : 0)) * doc.indentWidth())
                         * 15))
                     .arg(qRound(f.rightMargin() * 15))
                     .arg(qRound(f.textIndent() * 15))
                     .arg(qRound(f.topMargin() * 15))
                     .arg(qRound(f.bottomMargin() * 15))
                     .arg(list ? int(list->format().style()) : 0);
        // Each fragment is one run of a single character format. A colour never set prints as
        // "auto", so an explicit colour and an absent one do not compare equal.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            lines << QStringLiteral("  R %1 %2pt%3%4%5%6 %7 \"%8\"")
                         .arg(c.fontFamilies().toStringList().value(0))
                         .arg(c.fontPointSize())
                         .arg(c.fontWeight() >= QFont::DemiBold ? " b" : "")
                         .arg(c.fontItalic() ? " i" : "")
                         .arg(c.fontUnderline() ? " u" : "")
                         .arg(c.fontStrikeOut() ? " s" : "")
                         .arg(c.hasProperty(QTextFormat::ForegroundBrush)
                                  ? c.foreground().color().name()
                                  : QStringLiteral("auto"))
                         .arg(it.fragment().text());
        }
    }
    return lines;
}

QTextBlock blockStartingWith(const QTextDocument &doc, const QString &start)
{
    // An invalid block is returned when no paragraph starts with the text, and callers check
    // isValid.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(start))
            return b;
    return {};
}

QTextCharFormat formatAt(const QTextDocument &doc, const QString &text)
{
    // A cursor's charFormat is the format of the character before it, so the +1 reads the first
    // character of the match. A failed find returns an invalid format.
    const QTextCursor found = doc.find(text);
    if (found.isNull())
        return {};
    // QTextCursor needs a non-const document, but the cursor here only reads.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

// A document made in the editor: every attribute the writer must carry.
void buildSample(QTextDocument &doc)
{
    // In twips, the justified paragraph's 48, 24 and −12 pixel margins are 720, 360 and −180, the
    // values editorDocumentKept looks for in the written RTF.
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("Liberation Sans")});
    title.setFontPointSize(18);
    title.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Notas explicativas"), title);
    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignJustify);
    indented.setLeftMargin(48);
    indented.setRightMargin(24);
    indented.setTextIndent(-12);
    indented.setBottomMargin(8);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Liberation Serif")});
    plain.setFontPointSize(11);
    c.insertBlock(indented);
    // Braces, the backslash, €, ç, Ω, an emoji outside the BMP and a tab each need a different
    // kind of RTF escape.
    c.insertText(QStringLiteral("Chaves {} e \\ barra; € ç Ω 😀\ttab"), plain);
    QTextCharFormat marked = plain;
    marked.setFontItalic(true);
    marked.setFontUnderline(true);
    marked.setFontStrikeOut(true);
    marked.setForeground(QColor(0x20, 0x40, 0xc0));
    c.insertText(QStringLiteral(" marcado"), marked);
    // U+2028 breaks the line inside the paragraph, and U+00A0 is a no-break space. Both must
    // survive writing.
    c.insertText(QString(QChar(0x2028)) + QStringLiteral("linha\u00a0nova"), plain);
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListDecimal);
    // A block with a fresh format carries no list, so the block after "Segundo" ends the list. The
    // next one is an empty paragraph before the last text.
    c.insertBlock(QTextBlockFormat());
    c.createList(numbered);
    c.insertText(QStringLiteral("Primeiro"), plain);
    c.insertBlock();
    c.insertText(QStringLiteral("Segundo"), plain);
    c.insertBlock(QTextBlockFormat());
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("Depois de um parágrafo vazio"), plain);
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureParagraphs_data();
    void fixtureParagraphs();
    void fixtureRuns_data();
    void fixtureRuns();
    void roundTrip_data();
    void roundTrip();
    void editorDocumentKept();
    void decoding_data();
    void decoding();
    void malformed_data();
    void malformed();
};

// Both fixtures are expected to read without problems. Indents are compared in twips after
// rounding pixels × 15.
void TestRtf::fixtureParagraphs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<int>("leftTwips");
    QTest::addColumn<int>("rightTwips");
    QTest::addColumn<int>("firstTwips");
    QTest::addColumn<int>("listStyle");

    const QString lo = QStringLiteral("relatorio-writer.rtf");
    const QString wp = QStringLiteral("relatorio-wordpad.rtf");
    const int none = 0;
    const int disc = int(QTextListFormat::ListDisc);
    const int decimal = int(QTextListFormat::ListDecimal);
    QTest::newRow("writer title") << lo << "Relatório da Execução Orçamentária"
                                  << "center" << 0 << 0 << 0 << none;
    QTest::newRow("writer justified") << lo << "O exercício de 2024"
                                      << "justify" << 0 << 0 << 0 << none;
    QTest::newRow("writer right") << lo << "Município de São João — Contabilidade"
                                  << "right" << 0 << 0 << 0 << none;
    QTest::newRow("writer indents") << lo << "Parágrafo recuado"
                                    << "left" << 1134 << 567 << 567 << none;
    QTest::newRow("writer bullet") << lo << "Receita corrente líquida"
                                   << "left" << 709 << 0 << -283 << disc;
    QTest::newRow("writer numbered") << lo << "Segundo quadrimestre"
                                     << "left" << 709 << 0 << -283 << decimal;
    QTest::newRow("wordpad title") << wp << "Relatório de Gestão"
                                   << "center" << 0 << 0 << 0 << none;
    QTest::newRow("wordpad bullet") << wp << "Balanço Orçamentário"
                                    << "left" << 720 << 0 << -360 << disc;
    QTest::newRow("wordpad second bullet") << wp << "Balanço Financeiro"
                                           << "left" << 720 << 0 << -360 << disc;
    QTest::newRow("wordpad right") << wp << "São Paulo, 31 de dezembro"
                                   << "right" << 0 << 0 << 0 << none;
    QTest::newRow("wordpad indents") << wp << "Valor em € e espaço\u00a0não-separável."
                                     << "left" << 1440 << 720 << 0 << none;
}

void TestRtf::fixtureParagraphs()
{
    QFETCH(QString, file);
    QFETCH(QString, start);
    QTextDocument doc;
    const RtfReadResult result = readRtf(fixture(file), doc);
    // The problems list is printed if reading was not complete.
    QVERIFY2(result.complete, qPrintable(result.problems.join(QLatin1Char('\n'))));
    const QTextBlock block = blockStartingWith(doc, start);
    QVERIFY2(block.isValid(), qPrintable(doc.toPlainText()));
    const QTextBlockFormat f = block.blockFormat();
    QTEST(alignmentName(f.alignment()), "alignment");
    QTEST(qRound(f.leftMargin() * 15), "leftTwips");
    QTEST(qRound(f.rightMargin() * 15), "rightTwips");
    QTEST(qRound(f.textIndent() * 15), "firstTwips");
    QTEST(block.textList() ? int(block.textList()->format().style()) : 0, "listStyle");
    // No bullet glyph, list number or other hidden text leaks into the paragraph.
    QVERIFY(!block.text().contains(QChar(0x2022)));
    QVERIFY(!block.text().startsWith(QLatin1String("1.")));
}

void TestRtf::fixtureRuns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    const QString lo = QStringLiteral("relatorio-writer.rtf");
    const QString wp = QStringLiteral("relatorio-wordpad.rtf");
    QTest::newRow("writer heading") << lo << "Execução"
                                    << "Liberation Sans" << 16.0 << true << false << false;
    QTest::newRow("writer body") << lo << "encerrou-se"
                                 << "Liberation Serif" << 12.0 << false << false << false;
    QTest::newRow("writer italic") << lo << "superávit"
                                   << "Liberation Serif" << 12.0 << false << true << false;
    QTest::newRow("writer underline") << lo << "três por cento"
                                      << "Liberation Serif" << 12.0 << false << false << true;
    QTest::newRow("writer small") << lo << "Contabilidade"
                                  << "Liberation Serif" << 10.0 << false << false << false;
    QTest::newRow("writer bold in list") << lo << "pessoal"
                                         << "Liberation Serif" << 12.0 << true << false << false;
    QTest::newRow("writer mono") << lo << "3.1.90.11"
                                 << "DejaVu Sans Mono" << 9.0 << false << false << false;
    QTest::newRow("wordpad heading") << wp << "Gestão"
                                     << "Arial" << 16.0 << true << false << false;
    QTest::newRow("wordpad body") << wp << "prestação"
                                  << "Calibri" << 11.0 << false << false << false;
    QTest::newRow("wordpad italic") << wp << "concluída"
                                    << "Calibri" << 11.0 << false << true << false;
    QTest::newRow("wordpad underline") << wp << "publicada"
                                       << "Calibri" << 11.0 << false << false << true;
    QTest::newRow("wordpad bullet text") << wp << "Financeiro"
                                         << "Calibri" << 11.0 << false << false << false;
}

// formatAt reads the format of the match's first character, so a run that changes format inside
// the match is not caught.
void TestRtf::fixtureRuns()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QTextDocument doc;
    readRtf(fixture(file), doc);
    const QTextCharFormat c = formatAt(doc, text);
    QVERIFY2(c.isValid(), qPrintable(doc.toPlainText()));
    QTEST(c.fontFamilies().toStringList().value(0), "family");
    QTEST(c.fontPointSize(), "points");
    QTEST(c.fontWeight() >= QFont::DemiBold, "bold");
    QTEST(c.fontItalic(), "italic");
    QTEST(c.fontUnderline(), "underline");
}

void TestRtf::roundTrip_data()
{
    // The editor-made sample and two hand-made font-name cases join the two fixture files, one
    // case with a control byte and a tab in the name and one with a charset outside the code page.
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("LibreOffice Writer") << fixture(QStringLiteral("relatorio-writer.rtf"));
    QTest::newRow("WordPad") << fixture(QStringLiteral("relatorio-wordpad.rtf"));
    QTextDocument sample;
    buildSample(sample);
    QTest::newRow("made in the editor") << writeRtf(sample);
    QTest::newRow("control characters in a font name")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ar\\'02i\tal;}}\\f0 x\\par}");
    QTest::newRow("font name beyond the code page") << QByteArray(
        "{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb\\'a0Cyr;}}\\f0 x\\par}");
}

// The document is read, written and read again. Both reads must describe and print alike, and
// writing the second read must reproduce the first write byte for byte.
void TestRtf::roundTrip()
{
    QFETCH(QByteArray, rtf);
    QVERIFY(!rtf.isEmpty());
    QTextDocument first;
    QVERIFY(readRtf(rtf, first).complete);
    const QByteArray written = writeRtf(first);
    QTextDocument second;
    const RtfReadResult again = readRtf(written, second);
    QVERIFY2(again.complete, qPrintable(again.problems.join(QLatin1Char('\n'))));
    QCOMPARE(describe(second), describe(first));
    QCOMPARE(second.toPlainText(), first.toPlainText());
    // Writing what was read back gives the same bytes: nothing drifts from save to save.
    QCOMPARE(writeRtf(second), written);
}

void TestRtf::editorDocumentKept()
{
    QTextDocument sample;
    buildSample(sample);
    const QByteArray rtf = writeRtf(sample);
    for (const char *written :
         {"\\{\\}", "\\\\", "\\'80", "\\'e7", "\\u937?", "\\u-10179?\\u-8704?", "\\tab ", "\\line ",
          "\\~", "\\qj", "\\li720\\ri360\\fi-180", "\\ls1\\ilvl0", "\\levelnfc0", "\\cf1"})
        QVERIFY2(rtf.contains(written), written);
    QTextDocument read;
    QVERIFY(readRtf(rtf, read).complete);
    QCOMPARE(describe(read), describe(sample));
}

void TestRtf::decoding_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // toRawText keeps U+2029 between paragraphs and U+2028 for \line, so the expected strings
    // spell them out.
    QTest::newRow("code page 1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 a\\'e7\\'e3o \\'80\\'96}") << "ação €–";
    QTest::newRow("raw high bytes") << QByteArray("{\\rtf1\\ansi Ol\xe1}") << "Olá";
    QTest::newRow("font charset") << QByteArray(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'c4\\'e0\\f0  "
        "\\'e9}") << "Да é";
    QTest::newRow("unicode skips its fallback")
        << QByteArray("{\\rtf1\\uc1 a\\u243?b\\u-3913?c}") << "aób\uF0B7c";
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80x}") << "€x";
    QTest::newRow("uc0 skips none") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << "€x";
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << "😀";
    QTest::newRow("unknown words keep text") << QByteArray("{\\rtf1 a\\foo b\\zz123 c}") << "abc";
    QTest::newRow("unknown optional group skipped")
        << QByteArray("{\\rtf1 a{\\*\\mystery hidden}b}") << "ab";
    QTest::newRow("unknown group kept") << QByteArray("{\\rtf1 a{\\strange b}c}") << "abc";
    // \bin3 takes the next three bytes raw, so the braces inside it close no group and only "xy"
    // is left.
    QTest::newRow("header and info skipped")
        << QByteArray("{\\rtf1{\\info{\\title T}}{\\header H}x{\\pict\\bin3 }}}}y}") << "xy";
    QTest::newRow("field result kept")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt site}}}") << "site";
    QTest::newRow("escapes and named")
        << QByteArray("{\\rtf1 \\{\\}\\\\\\tab\\emdash\\~\\line}") << "{}\\\t—\u00a0\u2028";
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\par}") << "a\u2029b";
    QTest::newRow("empty paragraph kept")
        << QByteArray("{\\rtf1 a\\par\\par b}") << "a\u2029\u2029b";
    // \cell adds a tab and \row ends the paragraph.
    QTest::newRow("table cells") << QByteArray("{\\rtf1\\trowd a\\cell b\\cell\\row c}")
                                 << "a\tb\t\u2029c";
}

void TestRtf::decoding()
{
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    const RtfReadResult result = readRtf(rtf, doc);
    QVERIFY2(result.complete, qPrintable(result.problems.join(QLatin1Char('\n'))));
    QTEST(doc.toRawText(), "text");
}

void TestRtf::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");

    // Each row states whether the read is complete, and the test then expects problems to be empty
    // exactly when it is.
    QTest::newRow("empty") << QByteArray() << "" << false;
    QTest::newRow("plain text") << QByteArray("not rtf") << "not rtf" << false;
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b open") << "open" << false;
    QTest::newRow("ends in a backslash") << QByteArray("{\\rtf1 abc\\") << "abc" << false;
    QTest::newRow("ends in a hex escape") << QByteArray("{\\rtf1 abc\\'e") << "abce" << false;
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb" << false;
    // \bin99999 asks for more bytes than remain and swallows the rest of the input, leaving "a".
    QTest::newRow("binary past the end") << QByteArray("{\\rtf1 a\\bin99999 xyz}") << "a" << false;
    // Numbers past the int range must be taken without the read failing, and the text is kept.
    QTest::newRow("huge numbers") << QByteArray(
        "{\\rtf1\\fs99999999999999\\li-99999999999\\f2147483648\\cf77777 x\\par}")
                                  << "x" << true;
    // A lone high surrogate becomes U+FFFD.
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 a\\u-10179?b}") << "a\uFFFDb" << true;
    QTest::newRow("structure characters")
        << QByteArray("{\\rtf1 a\\u8233?b\\u65532?c}") << "a b c" << true;
    QTest::newRow("unknown list") << QByteArray("{\\rtf1\\ls9\\ilvl99 x\\par}") << "x" << true;
    // 5000 unclosed nested groups must still yield the text, though the read is incomplete.
    QByteArray deep = "{\\rtf1 ";
    for (int i = 0; i < 5000; ++i)
        deep += "{\\b ";
    deep += "deep";
    QTest::newRow("deep nesting unclosed") << deep << "deep" << false;
    // The explicit length of 10 keeps the embedded NUL byte, which is dropped from the text and
    // makes the read incomplete.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b", 10) << "ab" << false;
}

void TestRtf::malformed()
{
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    const RtfReadResult result = readRtf(rtf, doc);
    QTEST(doc.toPlainText(), "text");
    QTEST(result.complete, "complete");
    QCOMPARE(result.problems.isEmpty(), result.complete);
    // Whatever was read can be written and read back whole.
    QTextDocument again;
    // Whatever was read from damaged input must write out as RTF that reads back complete, with
    // the same text.
    QVERIFY(readRtf(writeRtf(doc), again).complete);
    QCOMPARE(again.toPlainText(), doc.toPlainText());
}

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"

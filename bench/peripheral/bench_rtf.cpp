// SPDX-License-Identifier: GPL-3.0-or-later

// The report editor's RTF reader and writer on a long report (about 4 MB of RTF: headings,
// justified and indented paragraphs, bold, italic and underlined runs, accented text, bullets
// and numbered lists) against Qt's own rich-text import and export of the same document as
// HTML, the nearest floor the toolkit offers. Medians of several rounds after a warm-up; the last
// lines are read_mb_s, read_vs_qt_html and write_vs_qt_html.

#include "rtfreader.h"
#include "rtfwriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tessela;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double seconds(const std::function<void()> &work, int rounds)
{
    work(); // warm-up
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    return median(times);
}

// One section of the report; repeated until the RTF reaches the size asked for.
void appendSection(QTextCursor &c, int n)
{
    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    heading.setBottomMargin(8);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("Liberation Sans")});
    title.setFontPointSize(14);
    title.setFontWeight(QFont::Bold);
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("Liberation Serif")});
    body.setFontPointSize(12);
    QTextCharFormat stressed = body;
    stressed.setFontItalic(true);
    QTextCharFormat marked = body;
    marked.setFontUnderline(true);
    c.insertBlock(heading);
    c.insertText(QStringLiteral("Seção %1 — Execução orçamentária").arg(n), title);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setTextIndent(24);
    for (int p = 0; p < 4; ++p) {
        c.insertBlock(justified);
        c.insertText(QStringLiteral("A arrecadação do exercício superou a previsão; as despesas "
                                    "com pessoal e encargos ficaram dentro do limite legal, "),
                     body);
        c.insertText(QStringLiteral("conforme demonstrado"), stressed);
        c.insertText(QStringLiteral(" nos anexos da prestação de contas, "), body);
        c.insertText(QStringLiteral("item %1.%2").arg(n).arg(p + 1), marked);
        c.insertText(QStringLiteral(". Ações, funções e exceções são relatadas à parte."), body);
    }
    QTextListFormat bullets;
    bullets.setStyle(n % 2 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
    c.insertBlock(QTextBlockFormat());
    c.createList(bullets);
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Receita corrente líquida, quadrimestre %1").arg(i + 1), body);
    }
    c.insertBlock(QTextBlockFormat());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int rounds = 5;
    double megabytes = 4;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, atoi(argv[i + 1]));
        else if (qstrcmp(argv[i], "--mb") == 0)
            megabytes = std::max(0.1, atof(argv[i + 1]));
    }

    QTextDocument source;
    QTextCursor c(&source);
    int sections = 0;
    // About 2.4 KB of RTF a section.
    const int wanted = int(megabytes * 1024 * 1024 / 2400);
    while (sections < wanted)
        appendSection(c, ++sections);
    const QByteArray rtf = writeRtf(source);
    const QString html = source.toHtml();
    std::printf("document: %d paragraphs, rtf %.2f MB, html %.2f MB\n", source.blockCount(),
                rtf.size() / 1048576.0, html.toUtf8().size() / 1048576.0);

    const double readRtfS = seconds(
        [&] {
            QTextDocument d;
            readRtf(rtf, d);
        },
        rounds);
    const double readHtmlS = seconds(
        [&] {
            QTextDocument d;
            d.setHtml(html);
        },
        rounds);
    QTextDocument read;
    readRtf(rtf, read);
    const double writeRtfS = seconds([&] { (void)writeRtf(read); }, rounds);
    const double writeHtmlS = seconds([&] { (void)read.toHtml(); }, rounds);

    std::printf("read rtf: %.3f s, qt html import: %.3f s\n", readRtfS, readHtmlS);
    std::printf("write rtf: %.3f s, qt html export: %.3f s\n", writeRtfS, writeHtmlS);
    std::printf("read_mb_s: %.2f\n", rtf.size() / 1048576.0 / readRtfS);
    std::printf("read_vs_qt_html: %.2f\n", readRtfS / readHtmlS);
    std::printf("write_vs_qt_html: %.2f\n", writeRtfS / writeHtmlS);
    return 0;
}

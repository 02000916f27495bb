// SPDX-License-Identifier: GPL-3.0-or-later

// PDF export: the text, the page count, the title and author, embedded fonts; read back with the
// poppler tools.
#include "pdfexport.h"
#include "report.h"
#include "samplereport.h"
#include "textdump.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessela::report;

namespace {

// Starts the tool, waits up to 60 seconds and returns only its standard output decoded as UTF-8. A
// tool that fails to start or prints nothing gives an empty string, so the callers' checks fail
// instead of crashing.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPdfExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exportedReport();
    void pagesAlreadyLaidOut();
    void replacesTheFileOnlyWhenComplete();

private:
    // One temporary folder holds the exported files of the whole run and is removed together with
    // the test object.
    QTemporaryDir m_dir;
};

void TestPdfExport::initTestCase()
{
    // All three poppler tools are needed to read the PDFs back, so one missing tool skips every
    // test of the class rather than failing it.
    for (const char *tool : {"pdfinfo", "pdftotext", "pdffonts"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 is not installed (package poppler-utils)").arg(tool)));
}

void TestPdfExport::exportedReport()
{
    const auto rows = test::sampleRows(80);
    Report report(test::sampleLayout());
    report.setPipeline("rows", rows.get());
    // The page count is taken before exporting so the PDF's page count, its printed page numbers
    // and its form feeds can all be checked against it.
    const int pages = report.countPages();
    QVERIFY(pages >= 3);

    const QString path = m_dir.filePath("amostra.pdf");
    QString error;
    // exportPdf fills the error text only on failure; the text is shown as the failure message.
    QVERIFY2(exportPdf(report, path, &error), qPrintable(error));

    const QString info = run("pdfinfo", {path});
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+VELQ\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Author:\\s+Vestrani\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Creator:\\s+Vestrani\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages))),
             qPrintable(info));
    // A4 in points: 210 mm × 72 / 25.4 ≈ 595.3 and 297 mm × 72 / 25.4 ≈ 841.9, so a width of 595
    // and a height of 841 or 842 are accepted, with or without decimals.
    QVERIFY2(
        info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")),
        qPrintable(info));

    // Every font embedded, and only the bundled ones.
    const QStringList fonts = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    // pdffonts prints two header lines before one line per font, which is why mid(2) drops them.
    QVERIFY(fonts.size() >= 3);
    for (const QString &line : fonts) {
        // The first yes/no after the encoding is the embedded column and must be yes; the subset
        // and Unicode columns may be either, followed by the object and generation numbers.
        QVERIFY2(
            line.contains(QRegularExpression("\\s(yes)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))
                && line.contains(QRegularExpression("Liberation(Mono|Sans|Serif)")),
            qPrintable(line));
    }

    const QString text = run("pdftotext", {"-layout", path, "-"});
    QVERIFY(text.contains("PREFEITURA MUNICIPAL DE EXEMPLO"));
    // Page numbers are padded to two digits: with 3 pages this looks for "Pag. 01 de 03" here and
    // "Pag. 03 de 03" next.
    QVERIFY(text.contains(QStringLiteral("Pag. 01 de %1").arg(pages, 2, 10, QChar('0'))));
    QVERIFY(text.contains(QStringLiteral("Pag. %1 de %1").arg(pages, 2, 10, QChar('0'))));
    QVERIFY(text.contains("Receita número 80"));
    QVERIFY(text.contains("RECEITAS DE CAPITAL"));
    QVERIFY(text.contains(
        "168.877,60")); // the total: 160 rows of 1.000,00 plus 1,37 x (1 + … + 80) x 2
    // pdftotext ends each page with a form feed, so counting them gives the page count.
    QCOMPARE(text.count("\f"), pages);
}

void TestPdfExport::pagesAlreadyLaidOut()
{
    const auto rows = test::sampleRows(5);
    Report report(test::sampleLayout());
    report.setPipeline("rows", rows.get());
    const QString path = m_dir.filePath("paginas.pdf");
    // This overload takes pages that are already laid out; five rows fit on one page, so the
    // footer reads 01 of 01.
    QVERIFY(exportPdf(report.pages(), path));
    const QString text = run("pdftotext", {"-layout", path, "-"});
    QVERIFY(text.contains("Pag. 01 de 01"));
    QVERIFY(text.contains("Contador"));
    QVERIFY(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\n")));
}

void TestPdfExport::replacesTheFileOnlyWhenComplete()
{
    const auto rows = test::sampleRows(5);
    Report report(test::sampleLayout());
    report.setPipeline("rows", rows.get());
    const std::vector<Page> pages = report.pages();
    QTemporaryDir dir;
    const QString path = dir.filePath("BAL_ANX01.pdf");
    // Returns the file's bytes, or an empty array when the file cannot be opened.
    const auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Hidden files are listed too, so any temporary file left beside the target would make the
    // list differ.
    const auto files = [&] {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    };
    {
        // Written inside its own scope so the file is closed before the exporter touches the same
        // path.
        QFile good(path);
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write("%PDF-1.4 a good file");
    }
    {
        // A document abandoned midway (a failure while laying out or writing): the good file
        // stays as it was, and nothing else is left behind.
        PdfDocument document(path);
        // A page is added, but the document is destroyed at the end of the scope without being
        // finished; even at this point the old content must be untouched.
        document.addPage(pages.front(), int(pages.size()));
        QCOMPARE(contents(), QByteArray("%PDF-1.4 a good file"));
    }
    QCOMPARE(contents(), QByteArray("%PDF-1.4 a good file"));
    QCOMPARE(files(), QStringList{"BAL_ANX01.pdf"});
    // Completed: the new file replaces it whole.
    QVERIFY(exportPdf(pages, path));
    QVERIFY(contents().startsWith("%PDF"));
    QVERIFY(run("pdfinfo", {path}).contains(QRegularExpression("Author:\\s+Vestrani")));
    QCOMPARE(files(), QStringList{"BAL_ANX01.pdf"});
    // A folder that cannot take the file: an error, nothing written.
    QString error;
    // The parent of this path is a regular file, so the new file cannot be created; exportPdf
    // returns false and fills the error with a message in Portuguese.
    QVERIFY(!exportPdf(pages, dir.filePath("BAL_ANX01.pdf/sub.pdf"), &error));
    QVERIFY(error.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
}

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"

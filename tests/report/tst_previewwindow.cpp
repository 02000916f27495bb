// SPDX-License-Identifier: GPL-3.0-or-later

// The preview window, headless: maximised, zoom, page navigation, lazy drawing, print and save
// through the dialogs interface, a double click on a printed amount.
#include "previewdialogs.h"
#include "previewwindow.h"
#include "report.h"
#include "samplereport.h"

#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace tessela::report;

namespace {

// Answers the preview's questions from fixed replies and records what it was asked.
class ScriptedDialogs : public PreviewDialogs
{
public:
    // The path returned when the window asks where to save, also used as the printer's PDF output;
    // an empty value means the dialog was cancelled.
    QString saveAnswer;
    // Whether the print dialog is accepted; while false, print must not produce anything.
    bool printAnswer = false;
    // Every suggestion the window passed to saveFileName, in call order, so the proposed name can
    // be compared.
    QStringList proposed;
    // Messages the window reported through showError; a successful save must leave this empty.
    QStringList errors;
    int printAsked = 0;

    QString saveFileName(QWidget *, const QString &suggestion) override
    {
        proposed << suggestion;
        return saveAnswer;
    }
    // When accepted, the printer is switched to PDF output at saveAnswer, so printing lands in a
    // file the test can measure instead of reaching a device.
    bool setUpPrinter(QWidget *, QPrinter &printer) override
    {
        ++printAsked;
        if (printAnswer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(saveAnswer);
        }
        return printAnswer;
    }
    void showError(QWidget *, const QString &message) override { errors << message; }
};

} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensMaximisedAtPageWidth();
    void navigationAndLazyDrawing();
    void zoomPercent();
    void pageWidthFillsTheViewInsideAWindow();
    void saveAsPdfProposesTheStatementsCode_data();
    void saveAsPdfProposesTheStatementsCode();
    void printGoesThroughTheDialogs();
    void doubleClickSaysWhichTextItWas();

private:
    // The sample rows and the report are built once in initTestCase and shared by every test; the
    // report is given the address of m_rows, so both live for the whole run.
    std::unique_ptr<TablePipeline> m_rows;
    std::unique_ptr<Report> m_report;
    QTemporaryDir m_dir;
};

void TestPreviewWindow::initTestCase()
{
    // Test mode makes QStandardPaths answer with Qt's test locations, so the proposed documents
    // folder never points into the user's real one.
    QStandardPaths::setTestModeEnabled(true);
    m_rows = test::sampleRows(150);
    m_report = std::make_unique<Report>(test::sampleLayout());
    m_report->setPipeline("rows", m_rows.get());
}

void TestPreviewWindow::opensMaximisedAtPageWidth()
{
    ScriptedDialogs dialogs;
    PreviewWindow window(*m_report, dialogs);
    window.show();
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QVERIFY(window.zoomsToPageWidth());
    QSignalSpy completed(&window, &PreviewWindow::completed);
    // Pages are laid out in the background; the spy is waited on only when layout has not already
    // finished, because an emission before the spy existed would never be seen.
    if (!window.isComplete())
        QVERIFY(completed.wait(10000));
    QCOMPARE(window.pageCount(), m_report->countPages());
    QCOMPARE(window.currentPage(), 1);
    QCOMPARE(window.statusText(), QStringLiteral("Página 1 de %1").arg(window.pageCount()));
    // The page fills the width of the view.
    const QImage shown = window.shownImage();
    QVERIFY(shown.width() > 0);
    // At page width the image keeps the A4 ratio 297:210; an 800-pixel-wide page must be about
    // 1131 pixels tall, within 3 pixels.
    QVERIFY(qAbs(shown.height() - shown.width() * 297.0 / 210.0) < 3);
}

// Inside a dialog (as every statement shows it), "Largura da página" fills the view's width once
// the dialog is laid out, not the width the view had before.
void TestPreviewWindow::pageWidthFillsTheViewInsideAWindow()
{
    ScriptedDialogs dialogs;
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *window = new PreviewWindow(*m_report, dialogs, &dialog);
    layout->addWidget(window);
    // Page-width zoom is requested before the dialog has its final size, so the check below proves
    // the width is recomputed after layout rather than fixed at the first width.
    window->zoomToPageWidth();
    dialog.resize(1000, 800);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QScrollArea *scroll = window->findChild<QScrollArea *>();
    QVERIFY(scroll);
    // The expected image width is the viewport width less 24 pixels and less the vertical scroll
    // bar's size hint.
    const int available
        = scroll->viewport()->width() - 24 - scroll->verticalScrollBar()->sizeHint().width();
    QVERIFY2(available > 700, qPrintable(QString::number(available)));
    // QTRY_VERIFY polls, because the new size reaches the view only after the event loop runs; 2
    // pixels allow for rounding.
    QTRY_VERIFY(qAbs(window->shownImage().width() - available) <= 2);
    QCOMPARE(window->zoomsToPageWidth(), true);
}

void TestPreviewWindow::navigationAndLazyDrawing()
{
    ScriptedDialogs dialogs;
    PreviewWindow window(*m_report, dialogs);
    // completePages lays out every page at once, so pageCount is final before navigating.
    window.completePages();
    const int count = window.pageCount();
    QVERIFY(count >= 3);
    // The draws counted from here are of page 2, the last page and page 1, which makes 3; the
    // moves that leave the page unchanged draw nothing.
    const int before = window.renderCount();
    window.nextPage();
    QCOMPARE(window.currentPage(), 2);
    window.lastPage();
    QCOMPARE(window.currentPage(), count);
    window.nextPage(); // past the end: stays
    QCOMPARE(window.currentPage(), count);
    window.firstPage();
    window.previousPage();
    QCOMPARE(window.currentPage(), 1);
    // A page number past the end is ignored, and the current page stays 1.
    window.showPage(count + 5);
    QCOMPARE(window.currentPage(), 1);
    // Only the pages shown were drawn, once each time they were shown.
    QCOMPARE(window.renderCount() - before, 3);
}

void TestPreviewWindow::zoomPercent()
{
    ScriptedDialogs dialogs;
    PreviewWindow window(*m_report, dialogs);
    window.completePages();
    window.setZoomPercent(80);
    // Choosing a percentage turns page-width fitting off.
    QVERIFY(!window.zoomsToPageWidth());
    const int width80 = window.shownImage().width();
    window.setZoomPercent(160);
    QCOMPARE(window.zoomPercent(), 160);
    // 160 % is twice 80 %, so the image must be twice as wide, within 2 pixels of rounding.
    QVERIFY(qAbs(window.shownImage().width() - 2 * width80) <= 2);
    // The width is paper millimetres / 25.4 × logical dpi × zoom factor; at 96 dpi, 210 / 25.4 ×
    // 96 × 0.8 ≈ 634.96, which rounds to 635 pixels.
    QCOMPARE(width80, qRound(210 / 25.4 * window.logicalDpiX() * 0.8));
}

void TestPreviewWindow::saveAsPdfProposesTheStatementsCode_data()
{
    QTest::addColumn<QString>("documentName");
    QTest::addColumn<QString>("proposed");
    // The proposed name is the document name plus .pdf; an empty name falls back to Relatorio.pdf,
    // and a leading path is dropped so only the last segment is kept inside the documents folder.
    QTest::newRow("a statement's code") << "BAL_ANX01"
                                        << "BAL_ANX01.pdf";
    QTest::newRow("none given") << ""
                                << "Relatorio.pdf";
    QTest::newRow("a name that would leave the folder") << "../BAL_ANX12"
                                                        << "BAL_ANX12.pdf";
}

void TestPreviewWindow::saveAsPdfProposesTheStatementsCode()
{
    QFETCH(QString, documentName);
    QFETCH(QString, proposed);
    ScriptedDialogs dialogs;
    PreviewWindow window(*m_report, dialogs);
    window.setDocumentName(documentName);
    // saveAnswer is still empty here, which the scripted dialog uses to mean cancel.
    QVERIFY(!window.saveAsPdf()); // cancelled: nothing written
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggestion is a full path inside the documents location, not a bare file name.
    QCOMPARE(dialogs.proposed, QStringList{QDir(documents).filePath(proposed)});

    dialogs.saveAnswer = m_dir.filePath("salvo.pdf");
    QVERIFY(window.saveAsPdf());
    // Saving lays out every page first, so the window is complete afterwards.
    QVERIFY(window.isComplete());
    QFile file(dialogs.saveAnswer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each PDF starts with the "%PDF-" header.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(dialogs.errors.isEmpty());
}

void TestPreviewWindow::printGoesThroughTheDialogs()
{
    ScriptedDialogs dialogs;
    PreviewWindow window(*m_report, dialogs);
    // printAnswer starts false, so the dialog is refused and print returns false; the dialog must
    // still have been asked exactly once.
    QVERIFY(!window.print());
    QCOMPARE(dialogs.printAsked, 1);
    dialogs.printAnswer = true;
    dialogs.saveAnswer = m_dir.filePath("impresso.pdf");
    QVERIFY(window.print());
    // A file larger than 1000 bytes shows that page content was written, not only an empty
    // document.
    QVERIFY(QFileInfo(dialogs.saveAnswer).size() > 1000);
}

void TestPreviewWindow::doubleClickSaysWhichTextItWas()
{
    ScriptedDialogs dialogs;
    PreviewWindow window(*m_report, dialogs);
    // The window is shown at a fixed size so viewPoint maps page coordinates to real positions
    // inside the widget.
    window.resize(900, 700);
    window.show();
    window.completePages();
    window.showPage(2);
    // An amount in the middle of page 2 and the caption at the top of the page.
    const Page &page = window.pages()[1];
    // amount is the first VALOR text from the data that is not a sum and whose top lies below 60
    // in page coordinates; caption is the last text starting with PREFEITURA.
    const TextPrimitive *amount = nullptr;
    const TextPrimitive *caption = nullptr;
    for (const Primitive &primitive : page.primitives) {
        const auto *t = std::get_if<TextPrimitive>(&primitive);
        if (t && t->origin.field == QLatin1String("VALOR") && !t->origin.isSum() && !amount
            && t->box.top() > 60)
            amount = t;
        if (t && t->text.startsWith(QLatin1String("PREFEITURA")))
            caption = t;
    }
    QVERIFY(amount && caption);
    QSignalSpy activated(&window, &PreviewWindow::textActivated);
    QTest::mouseDClick(window.pageView(), Qt::LeftButton, {},
                       window.viewPoint(amount->box.center()));
    QCOMPARE(activated.size(), 1);
    // The signal carries the TextPrimitive itself, with its origin telling the pipeline and the
    // row it was printed from.
    const auto clicked = activated.at(0).at(0).value<TextPrimitive>();
    QCOMPARE(clicked.text, amount->text);
    QCOMPARE(clicked.origin.row, amount->origin.row);
    QCOMPARE(clicked.origin.pipeline, QStringLiteral("rows"));
    QTest::mouseDClick(window.pageView(), Qt::LeftButton, {},
                       window.viewPoint(caption->box.center()));
    QCOMPARE(activated.size(), 2);
    // The caption comes from the layout, not from a data row, and is still reported.
    QVERIFY(!activated.at(1).at(0).value<TextPrimitive>().origin.isData());
    // Outside the paper nothing is said.
    QTest::mouseDClick(window.pageView(), Qt::LeftButton, {}, window.viewPoint(QPointF(-5, -5)));
    QCOMPARE(activated.size(), 2);
}

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"

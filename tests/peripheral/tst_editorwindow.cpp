// SPDX-License-Identifier: GPL-3.0-or-later

// The editor of the free-text report, headless: the ruler's formulas and markers, the save
// questions, saving, opening a damaged file, the status bar, the clipboard actions and the
// current attributes.

#include "editorwindow.h"
#include "reportdocument.h"
#include "rtfreader.h"
#include "ruler.h"
#include "rulerformulas.h"
#include "scriptedinteraction.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using namespace tessela;

Q_DECLARE_METATYPE(tessela::DialogButton)

namespace {

// A failed open marks the test failed but returns only from this helper, so the calling test keeps
// running.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable or missing file gives empty bytes, so "not written" compares as empty content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The RTF is parsed into a throwaway document and its plain text is returned. Whether the read was
// complete is ignored.
QString textOf(const QByteArray &rtf)
{
    QTextDocument doc;
    readRtf(rtf, doc);
    return doc.toPlainText();
}

} // namespace

// Each test queues the dialogs it expects on ScriptedInteraction, with their answers, before
// acting. Afterwards verify() must return an empty string, and when it does not, QVERIFY2 prints
// what it returned.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void rulerFormulas_data();
    void rulerFormulas();
    void markersStandForIndents_data();
    void markersStandForIndents();
    void rulerSetsParagraphIndents();
    void saveQuestions_data();
    void saveQuestions();
    void newDocumentSavesThroughDialog();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void dialogsStartInTheDocumentsFolder();
    void openReadOnly_data();
    void openReadOnly();
    void failedSaveKeepsChanges();
    void damagedFileOpensWhatCanBeRead();
    void titleAndStatusBar();
    void clipboardActions();
    void currentAttributes();
    void startDocuments();
    void reportDocumentFromTemplate_data();
    void reportDocumentFromTemplate();

private:
    // This one temporary directory serves the whole test object. Files written into it beside the
    // report stay there between test functions.
    QTemporaryDir m_dir;
    QString m_report;
};

// QtTest calls init before every test function, so each test starts from the same freshly written
// report whatever earlier tests saved into it.
void TestEditorWindow::init()
{
    QVERIFY(m_dir.isValid());
    m_report = m_dir.filePath(QStringLiteral("Relatorio.rtf"));
    // The report has two paragraphs, the first beginning "Original". The clipboard, attribute and
    // start-document tests rely on that.
    writeFile(m_report, "{\\rtf1\\ansi Original\\par Segundo par\\'e1grafo\\par}");
}

void TestEditorWindow::rulerFormulas_data()
{
    QTest::addColumn<int>("firstLeft");
    QTest::addColumn<int>("leftLeft");
    QTest::addColumn<int>("rightLeft");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("left");
    // The columns hold marker left edges in pixels and the expected indents in points.
    QTest::addColumn<int>("right");
    // Ruler 600 pixels wide, markers 10 wide (drag offset 5).
    QTest::newRow("at the margins") << 1 << 1 << 587 << 0 << 0 << 0;
    QTest::newRow("hanging indent") << 49 << 25 << 500 << 36 << -18 << 65;
    QTest::newRow("fractions truncated") << 10 << 14 << 590 << 6 << 3 << -2;
    // Left of the gutter the values are negative and truncate toward zero, not down.
    QTest::newRow("toward zero") << 0 << -3 << 593 << 0 << -3 << -4;
}

// first is computed before the others because leftIndent takes it as input. QTEST compares each
// result with the named column of the current row.
void TestEditorWindow::rulerFormulas()
{
    QFETCH(int, firstLeft);
    QFETCH(int, leftLeft);
    QFETCH(int, rightLeft);
    const int first = ruler::firstIndent(firstLeft, 5);
    QTEST(first, "first");
    QTEST(ruler::leftIndent(leftLeft, 5, first), "left");
    QTEST(ruler::rightIndent(600, 5, rightLeft), "right");
}

void TestEditorWindow::markersStandForIndents_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("first line") << 1 << 0 << 0;
    QTest::newRow("hanging") << 37 << -19 << 5;
    QTest::newRow("odd points") << 13 << 7 << 71;
    QTest::newRow("right past the edge") << 2 << 0 << -5;
}

// Pressing each marker, moving it to its own left edge and releasing it must emit indentsChosen
// once per marker with the unchanged triple. This shows that placing a marker from an indent and
// reading the indent back from the marker agree, including for odd point values and a negative
// right indent.
void TestEditorWindow::markersStandForIndents()
{
    QFETCH(int, first);
    QFETCH(int, left);
    QFETCH(int, right);
    Ruler r;
    r.resize(600, 26);
    r.setIndents(first, left, right);
    QSignalSpy chosen(&r, &Ruler::indentsChosen);
    // Picking a marker up and dropping it where it stands keeps every indent.
    for (const Ruler::Marker m : {Ruler::FirstIndent, Ruler::LeftIndent, Ruler::RightIndent}) {
        r.pressMarker(m);
        r.moveMarker(r.markerLeft(m));
        r.releaseMarker();
    }
    QCOMPARE(chosen.size(), 3);
    for (const QList<QVariant> &args : chosen)
        QCOMPARE(args, (QList<QVariant>{first, left, right}));
}

void TestEditorWindow::rulerSetsParagraphIndents()
{
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    w.resize(800, 600);
    QVERIFY(w.loadFile(m_report));
    // The caret moves to the second paragraph, so the ruler drags must change that paragraph
    // alone.
    QTextCursor c = w.editor()->textCursor();
    c.movePosition(QTextCursor::NextBlock);
    w.editor()->setTextCursor(c);
    Ruler *r = w.ruler();
    r->pressMarker(Ruler::FirstIndent);
    r->moveMarker(49); // 36 points
    r->releaseMarker();
    r->pressMarker(Ruler::LeftIndent);
    r->moveMarker(25); // 18 points from the ruler's origin: 18 - 36 from the first line
    r->releaseMarker();
    const QTextBlockFormat second = w.editor()->document()->findBlockByNumber(1).blockFormat();
    // The block format holds pixels, at 4/3 pixel per point. The first line at 36 points and the
    // text at 18 points become a left margin of 18 points and a first-line indent of +18 points,
    // that is 24 pixels each.
    QCOMPARE(second.leftMargin(), 18 * 4.0 / 3.0);
    QCOMPARE(second.textIndent(), 18 * 4.0 / 3.0);
    const QTextBlockFormat first = w.editor()->document()->firstBlock().blockFormat();
    QCOMPARE(first.leftMargin(), 0.0);
    QCOMPARE(first.textIndent(), 0.0);
    QVERIFY(w.editor()->document()->isModified());
    // The markers follow the caret: back on the first paragraph they stand at the margin.
    c.movePosition(QTextCursor::Start);
    w.editor()->setTextCursor(c);
    // The first paragraph has no indents, so the first-line marker must stand where
    // firstMarkerLeft places indent 0.
    QCOMPARE(r->markerLeft(Ruler::FirstIndent), ruler::firstMarkerLeft(0, r->dragOffset()));
}

void TestEditorWindow::saveQuestions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("proceeds");
    // Four actions times three answers give 12 rows. Yes saves and goes on, No goes on without
    // saving, and Cancel does neither.
    for (const char *action : {"close", "new", "open", "drop"}) {
        QTest::addRow("%s yes", action) << action << DialogButton::Yes << true << true;
        QTest::addRow("%s no", action) << action << DialogButton::No << false << true;
        QTest::addRow("%s cancel", action) << action << DialogButton::Cancel << false << false;
    }
}

void TestEditorWindow::saveQuestions()
{
    QFETCH(QString, action);
    QFETCH(DialogButton, answer);
    QFETCH(bool, saved);
    QFETCH(bool, proceeds);
    const QString other = m_dir.filePath(QStringLiteral("Outro.rtf"));
    writeFile(other, "{\\rtf1 Outro}");
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    QVERIFY(w.loadFile(m_report));
    w.show();
    w.editor()->textCursor().insertText(QStringLiteral("Novo "));
    const QString changed = w.editor()->toPlainText();
    // The save question is queued before the action. The open dialog is queued only when the
    // answer lets the open go on.
    ui.expectMessage(QStringLiteral("Atenção"), answer,
                     QStringLiteral("Salvar alterações em %1?").arg(m_report));
    if (action == QLatin1String("open") && proceeds)
        ui.expectOpenFile(QStringLiteral("Abrir"), other);

    if (action == QLatin1String("close")) {
        w.close();
        // show() is needed for isVisible to mean anything here. The window stays visible only when
        // Cancel stopped the close.
        QCOMPARE(w.isVisible(), !proceeds);
    } else if (action == QLatin1String("new")) {
        QCOMPARE(w.newDocument(), proceeds);
    } else if (action == QLatin1String("open")) {
        QCOMPARE(w.openDocument(), proceeds);
    } else {
        // The mime data is created on the heap and deleted only after both events, because the
        // events hold a pointer to it and do not own it.
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(other), QUrl::fromLocalFile(m_report)});
        // As the desktop delivers it: the drag enters the text, then the files drop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.editor()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.editor()->viewport(), &drop);
        delete data;
    }
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // Whether the report was saved is judged by whether the file on disk now starts with the
    // inserted "Novo ".
    QCOMPARE(textOf(readFile(m_report)).startsWith(QLatin1String("Novo ")), saved);
    // After Cancel, the edited text, the file name and the modified flag must all be as they were
    // before the action.
    if (!proceeds) {
        QCOMPARE(w.editor()->toPlainText(), changed);
        QCOMPARE(w.fileName(), m_report);
        QVERIFY(w.editor()->document()->isModified());
    } else if (action == QLatin1String("new")) {
        QCOMPARE(w.editor()->toPlainText(), QString());
        QCOMPARE(w.fileName(), EditorWindow::untitled());
    } else if (action != QLatin1String("close")) {
        QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Outro")); // the first file dropped
        QCOMPARE(w.fileName(), other);
    }
}

void TestEditorWindow::newDocumentSavesThroughDialog()
{
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    // An unsaved window is titled "Untitled". Its first save must go through the "Salvar Como"
    // dialog, and the title then shows the chosen file name.
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Tessela"));
    w.editor()->textCursor().insertText(QStringLiteral("Ação"));
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("novo.rtf"));
    ui.expectSaveFile(QStringLiteral("Salvar Como"), target);
    QVERIFY(w.save());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(textOf(readFile(target)), QStringLiteral("Ação"));
    QCOMPARE(w.windowTitle(), QStringLiteral("novo.rtf - Tessela"));
    QVERIFY(!w.editor()->document()->isModified());
    // Saved once, the next save writes to the same name without asking.
    w.editor()->textCursor().insertText(QStringLiteral("!"));
    // Nothing is queued on ui this time, yet the save succeeds and the file gains the "!".
    QVERIFY(w.save());
    QCOMPARE(textOf(readFile(target)), QStringLiteral("Ação!"));
    // No temporary file is left beside the document.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("novo.rtf")});
}

void TestEditorWindow::overwriteQuestion_data()
{
    QTest::addColumn<DialogButton>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << DialogButton::Yes << true;
    QTest::newRow("no") << DialogButton::No << false;
    QTest::newRow("cancel") << DialogButton::Cancel << false;
}

void TestEditorWindow::overwriteQuestion()
{
    QFETCH(DialogButton, answer);
    QFETCH(bool, written);
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    // Saving as over the existing report must ask "Confirmação", with the path in native
    // separators. Only Yes writes the file.
    w.editor()->setPlainText(QStringLiteral("Substituto"));
    ui.expectSaveFile(QStringLiteral("Salvar Como"), m_report);
    ui.expectMessage(QStringLiteral("Confirmação"), answer,
                     QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?")
                         .arg(QDir::toNativeSeparators(m_report)));
    QCOMPARE(w.saveAs(), written);
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    // Asked once: the save dialog itself does not ask as well.
    QCOMPARE(ui.shown().size(), 2);
    QCOMPARE(textOf(readFile(m_report)) == QLatin1String("Substituto"), written);
}

// The open and save dialogs start in the report document's folder (the exercise's data folder),
// never in the program's folder, which users cannot write.
void TestEditorWindow::dialogsStartInTheDocumentsFolder()
{
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    w.setStartDocuments({m_report}); // a new document, never saved: its name is "Untitled"
    ui.expectSaveFile(QStringLiteral("Salvar Como"), QString());
    QVERIFY(!w.saveAs());
    // The modified flag is cleared so that the only dialog before the open attempt is the open
    // dialog itself, as with the save-question flow.
    w.editor()->document()->setModified(false);
    ui.expectOpenFile(QStringLiteral("Abrir"), QString());
    QVERIFY(!w.openDocument());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(ui.shown().size(), 2);
    // Each shown dialog records the folder it opened in, and both must be the report's folder.
    for (const ShownDialog &d : ui.shown())
        QCOMPARE(d.folder, m_dir.path());
    QVERIFY(ui.shown().first().folder != QCoreApplication::applicationDirPath());
}

void TestEditorWindow::openReadOnly_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("read-only ticked") << true;
    QTest::newRow("not ticked") << false;
}

void TestEditorWindow::openReadOnly()
{
    QFETCH(bool, ticked);
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    w.editor()->document()->setModified(false);
    // The third argument ticks the open dialog's read-only box.
    ui.expectOpenFile(QStringLiteral("Abrir"), m_report, ticked);
    QVERIFY(w.openDocument());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QCOMPARE(w.editor()->isReadOnly(), ticked);
    // Typing changes nothing in a document opened read-only.
    w.editor()->setFocus();
    // keyClicks sends real key events, so a read-only editor drops them and "xyz" appears only
    // when the box was not ticked.
    QTest::keyClicks(w.editor(), QStringLiteral("xyz"));
    QCOMPARE(w.editor()->toPlainText().contains(QStringLiteral("xyz")), !ticked);
    // The next document opens for writing again.
    QVERIFY(w.loadFile(m_report));
    QVERIFY(!w.editor()->isReadOnly());
}

void TestEditorWindow::failedSaveKeepsChanges()
{
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    QVERIFY(w.loadFile(m_report));
    w.editor()->textCursor().insertText(QStringLiteral("x"));
    // The "sem-pasta" folder does not exist, so writing there fails.
    const QString nowhere = m_dir.filePath(QStringLiteral("sem-pasta/Relatorio.rtf"));
    ui.expectSaveFile(QStringLiteral("Salvar Como"), nowhere);
    ui.expectMessage(QStringLiteral("Erro"));
    QVERIFY(!w.saveAs());
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QVERIFY(ui.shown().last().text.startsWith(
        QStringLiteral("O documento não foi salvo em %1").arg(nowhere)));
    QVERIFY(w.editor()->document()->isModified());
    QCOMPARE(w.fileName(), m_report);
    // After the failed save the window keeps the old file name. Status field 2 still says
    // "Modificado", because the modified flag was never cleared.
    QCOMPARE(w.statusText(2), QStringLiteral("Modificado"));
}

void TestEditorWindow::damagedFileOpensWhatCanBeRead()
{
    const QString damaged = m_dir.filePath(QStringLiteral("cortado.rtf"));
    // Both groups are left unclosed, but the text before the cut is still readable.
    writeFile(damaged, "{\\rtf1\\ansi Parte leg\\'edvel {\\b sem fim");
    ScriptedInteraction ui;
    ui.expectMessage(QStringLiteral("Atenção"));
    EditorWindow w(ui, QStringLiteral("Tessela"));
    // loadFile still returns true for the damaged file. It warns through an "Atenção" message and
    // keeps what could be read.
    QVERIFY(w.loadFile(damaged));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
    QVERIFY(ui.shown().last().text.startsWith(
        QStringLiteral("O arquivo %1 está danificado").arg(damaged)));
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("Parte legível sem fim"));
    QCOMPARE(w.fileName(), damaged);
}

void TestEditorWindow::titleAndStatusBar()
{
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    QVERIFY(w.loadFile(m_report));
    QCOMPARE(w.windowTitle(), QStringLiteral("Relatorio.rtf - Tessela"));
    // Status field 1 shows the line and column counted from 1, with padding before the numbers.
    // Field 2 stays empty until an edit.
    QCOMPARE(w.statusText(1), QStringLiteral("Linha:   1   Coluna:   1"));
    QCOMPARE(w.statusText(2), QString());
    QTextCursor c = w.editor()->textCursor();
    c.movePosition(QTextCursor::NextBlock);
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    w.editor()->setTextCursor(c);
    // Moving to the second paragraph and then three characters right puts the caret in column 4.
    QCOMPARE(w.statusText(1), QStringLiteral("Linha:   2   Coluna:   4"));
    w.editor()->textCursor().insertText(QStringLiteral("x"));
    QCOMPARE(w.statusText(2), QStringLiteral("Modificado"));
}

void TestEditorWindow::clipboardActions()
{
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    QVERIFY(w.loadFile(m_report));
    QClipboard *clipboard = QGuiApplication::clipboard();
    // EditPaste follows the clipboard's contents, while EditCopy and EditCut follow whether the
    // editor has a selection.
    clipboard->setText(QStringLiteral("colado"));
    QVERIFY(w.action(QStringLiteral("EditPaste"))->isEnabled());
    clipboard->clear();
    QVERIFY(!w.action(QStringLiteral("EditPaste"))->isEnabled());

    QVERIFY(!w.action(QStringLiteral("EditCopy"))->isEnabled());
    QVERIFY(!w.action(QStringLiteral("EditCut"))->isEnabled());
    QTextCursor c = w.editor()->textCursor();
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    w.editor()->setTextCursor(c);
    QVERIFY(w.action(QStringLiteral("EditCopy"))->isEnabled());
    QVERIFY(w.action(QStringLiteral("EditCut"))->isEnabled());
    w.action(QStringLiteral("EditCopy"))->trigger();
    // The selection runs from the document start to the end of the first word, so the copied text
    // is "Original".
    QCOMPARE(clipboard->text(), QStringLiteral("Original"));
    QVERIFY(w.action(QStringLiteral("EditPaste"))->isEnabled());
    c.clearSelection();
    w.editor()->setTextCursor(c);
    QVERIFY(!w.action(QStringLiteral("EditCopy"))->isEnabled());
}

void TestEditorWindow::currentAttributes()
{
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    QVERIFY(w.loadFile(m_report));
    QTextEdit *e = w.editor();
    // With a selection, bold changes the selection.
    QTextCursor c = e->textCursor();
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    // Bold is applied to the selected "Original" only.
    w.action(QStringLiteral("Bold"))->trigger();
    auto boldAt = [e](int position) {
        QTextCursor at(e->document());
        at.setPosition(position);
        return at.charFormat().fontWeight() >= QFont::DemiBold;
    };
    QVERIFY(boldAt(3));
    // After EndOfWord the cursor sits at 8, the end of "Original". The second paragraph starts at
    // 9, so position 11 is inside it and must not be bold.
    QVERIFY(!boldAt(c.position() + 3)); // the next paragraph
    // Without one, italic is for the text typed next only.
    c.setPosition(e->document()->findBlockByNumber(1).position());
    e->setTextCursor(c);
    QVERIFY(!w.action(QStringLiteral("Bold"))->isChecked()); // the tool bar shows the caret's
    // With no selection, italic only sets the format for the next typed text. "novo" is italic at
    // its third character, while offset 6 lands in the paragraph's old text, which is not italic.
    w.action(QStringLiteral("Italic"))->trigger();
    e->textCursor().insertText(QStringLiteral("novo"));
    QTextCursor probe(e->document());
    probe.setPosition(e->document()->findBlockByNumber(1).position() + 2);
    QVERIFY(probe.charFormat().fontItalic());
    probe.setPosition(e->document()->findBlockByNumber(1).position() + 6);
    QVERIFY(!probe.charFormat().fontItalic());
    // Bullets put the caret's paragraph in a list and take it out again.
    w.action(QStringLiteral("Bullets"))->trigger();
    QVERIFY(e->textCursor().currentList());
    w.action(QStringLiteral("Bullets"))->trigger();
    QVERIFY(!e->textCursor().currentList());
    w.action(QStringLiteral("AlignRight"))->trigger();
    QVERIFY(e->textCursor().blockFormat().alignment() & Qt::AlignRight);
}

void TestEditorWindow::startDocuments()
{
    const QString argument = m_dir.filePath(QStringLiteral("argumento.rtf"));
    writeFile(argument, "{\\rtf1 Argumento}");
    ScriptedInteraction ui;
    EditorWindow w(ui, QStringLiteral("Tessela"));
    // The start list mixes a readable file, a missing "nada.rtf" and the report. Nothing is queued
    // on ui, yet verify() must come back empty.
    w.setStartDocuments({argument, m_dir.filePath(QStringLiteral("nada.rtf")), m_report});
    w.show();
    // The argument's file is read first; the report document is the one left open.
    QCOMPARE(w.fileName(), m_report);
    QVERIFY(w.editor()->toPlainText().startsWith(QLatin1String("Original")));
    QVERIFY2(ui.verify().isEmpty(), qPrintable(ui.verify()));
}

void TestEditorWindow::reportDocumentFromTemplate_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("model");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("kept") << true << true << QByteArray("{\\rtf1 Existente}");
    QTest::newRow("copied") << false << true << QByteArray("{\\rtf1 Modelo}");
    QTest::newRow("no model") << false << false << QByteArray();
}

// Whatever exists, prepareReportDocument must return the report path inside the documents folder.
// An existing report is kept, otherwise the template is copied, and with neither there is no file,
// so readFile gives empty bytes.
void TestEditorWindow::reportDocumentFromTemplate()
{
    QFETCH(bool, exists);
    QFETCH(bool, model);
    QTemporaryDir docs, templates;
    if (exists)
        writeFile(docs.filePath(QStringLiteral("Relatorio.rtf")), "{\\rtf1 Existente}");
    if (model)
        writeFile(templates.filePath(QStringLiteral("Relatorio.rtf")), "{\\rtf1 Modelo}");
    const QString document = prepareReportDocument(docs.path(), templates.path());
    QCOMPARE(document, docs.filePath(QStringLiteral("Relatorio.rtf")));
    QTEST(readFile(document), "expected");
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"

// SPDX-License-Identifier: GPL-3.0-or-later

#include "editorwindow.h"

#include "interaction.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "ruler.h"
#include "rulerformulas.h"
#include "win1252.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSaveFile>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <cmath>

namespace tessela {

namespace {

// The filter uses the "description|pattern" pairs that Interaction's file dialogs read.
const QString FileFilter = QStringLiteral("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT");

bool isPlainTextName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

// Strict UTF-8 is tried first. A single invalid sequence makes the whole file decode as
// Windows-1252 instead.
QString plainText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWin1252(bytes) : text;
}

// Rounds to the nearest point, whereas the ruler formulas truncate.
int points(double units)
{
    return int(std::lround(units / ruler::PixelsPerPoint));
}

} // namespace

EditorWindow::EditorWindow(Interaction &interaction, QString appTitle, QWidget *parent)
    : QMainWindow(parent)
    , m_interaction(interaction)
    , m_appTitle(std::move(appTitle))
{
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_ruler = new Ruler(central);
    m_editor = new QTextEdit(central);
    m_editor->setObjectName(QStringLiteral("RichEdit1"));
    m_editor->setAcceptRichText(true);
    // The document margin equals the ruler's gutter, so a zero indent lines up with the ruler's
    // zero.
    m_editor->document()->setDocumentMargin(ruler::Gutter);
    // A file dropped anywhere on the text is opened; the text itself is not a drop target.
    m_editor->viewport()->setAcceptDrops(true);
    // The filter is installed on both the viewport and the editor, because drag and drop events
    // reach the viewport and eventFilter() must see them before QTextEdit handles them.
    m_editor->viewport()->installEventFilter(this);
    m_editor->installEventFilter(this);
    layout->addWidget(m_ruler);
    layout->addWidget(m_editor, 1);
    setCentralWidget(central);

    m_caretPanel = new QLabel(this);
    m_modifiedPanel = new QLabel(this);
    statusBar()->addWidget(m_caretPanel, 1);
    statusBar()->addWidget(m_modifiedPanel, 1);

    buildActions();
    buildMenus();
    buildToolBar();

    connect(m_editor, &QTextEdit::currentCharFormatChanged, this,
            &EditorWindow::showCurrentAttributes);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &EditorWindow::showCaret);
    connect(m_editor->document(), &QTextDocument::modificationChanged, this,
            &EditorWindow::showModified);
    connect(m_ruler, &Ruler::indentsChosen, this, &EditorWindow::applyIndents);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &EditorWindow::updatePaste);

    // The status panels, toolbar and ruler are filled once here; after that the signals connected
    // above keep them in step.
    setFileName(untitled());
    showCurrentAttributes();
    showCaret();
    showModified();
    updatePaste();
}

EditorWindow::~EditorWindow() = default;

// Actions are looked up by object name, so every name used here and in the menus must match the
// names given in buildActions().
QAction *EditorWindow::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void EditorWindow::buildActions()
{
    // Builds an action with an icon from the system theme, a shortcut and a slot, owned by the
    // window and named for lookup by action().
    auto make = [this](const char *name, const QString &text, const QKeySequence &keys,
                       const QString &icon, auto slot) {
        auto *a = new QAction(QIcon::fromTheme(icon), text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    make("FileNew", QStringLiteral("&Novo"), QKeySequence(Qt::CTRL | Qt::Key_N),
         QStringLiteral("document-new"), [this] { newDocument(); });
    make("FileOpen", QStringLiteral("&Abrir..."), QKeySequence(Qt::CTRL | Qt::Key_O),
         QStringLiteral("document-open"), [this] { openDocument(); });
    make("FileSave", QStringLiteral("&Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S),
         QStringLiteral("document-save"), [this] { save(); });
    make("FileSaveAs", QStringLiteral("Salvar &Como..."), QKeySequence(),
         QStringLiteral("document-save-as"), [this] { saveAs(); });
    make("FilePrint", QStringLiteral("&Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P),
         QStringLiteral("document-print"), [this] { print(); });
    make("FileExit", QStringLiteral("Sai&r"), QKeySequence(Qt::ALT | Qt::Key_X),
         QStringLiteral("application-exit"), [this] { close(); });
    QAction *undo
        = make("EditUndo", QStringLiteral("&Desfazer"), QKeySequence(Qt::CTRL | Qt::Key_Z),
               QStringLiteral("edit-undo"), [this] { m_editor->undo(); });
    QAction *cut = make("EditCut", QStringLiteral("&Recortar"), QKeySequence(Qt::CTRL | Qt::Key_X),
                        QStringLiteral("edit-cut"), [this] { m_editor->cut(); });
    QAction *copy = make("EditCopy", QStringLiteral("&Copiar"), QKeySequence(Qt::CTRL | Qt::Key_C),
                         QStringLiteral("edit-copy"), [this] { m_editor->copy(); });
    make("EditPaste", QStringLiteral("Co&lar"), QKeySequence(Qt::CTRL | Qt::Key_V),
         QStringLiteral("edit-paste"), [this] { m_editor->paste(); });
    make("EditFont", QStringLiteral("&Fonte..."), QKeySequence(), QString(),
         [this] { chooseFont(); });
    // Undo, Cut and Copy start disabled and then follow the editor's availability signals.
    undo->setEnabled(false);
    cut->setEnabled(false);
    copy->setEnabled(false);
    connect(m_editor, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::copyAvailable, cut, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::copyAvailable, copy, &QAction::setEnabled);

    // Formatting toggles are checkable and have no shortcut and no slot; each caller connects its
    // own.
    auto toggle = [this](const char *name, const QString &tip, const QString &icon) {
        auto *a = new QAction(QIcon::fromTheme(icon), tip, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        return a;
    };
    QAction *bold = toggle("Bold", QStringLiteral("Negrito"), QStringLiteral("format-text-bold"));
    QAction *italic
        = toggle("Italic", QStringLiteral("Itálico"), QStringLiteral("format-text-italic"));
    QAction *underline = toggle("Underline", QStringLiteral("Sublinhado"),
                                QStringLiteral("format-text-underline"));
    // These react to toggled, so they also fire when showCurrentAttributes() sets the check state.
    // applyFormat() ignores those calls while m_updating is set.
    connect(bold, &QAction::toggled, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        applyFormat(f);
    });
    connect(italic, &QAction::toggled, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        applyFormat(f);
    });
    connect(underline, &QAction::toggled, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        applyFormat(f);
    });

    // A QActionGroup is exclusive by default, so exactly one alignment shows as checked.
    m_alignment = new QActionGroup(this);
    const std::pair<const char *, Qt::Alignment> aligns[] = {{"AlignLeft", Qt::AlignLeft},
                                                             {"AlignCenter", Qt::AlignHCenter},
                                                             {"AlignRight", Qt::AlignRight}};
    const QString tips[] = {QStringLiteral("Alinhar à esquerda"), QStringLiteral("Centralizar"),
                            QStringLiteral("Alinhar à direita")};
    const QString icons[]
        = {QStringLiteral("format-justify-left"), QStringLiteral("format-justify-center"),
           QStringLiteral("format-justify-right")};
    for (int i = 0; i < 3; ++i) {
        QAction *a = toggle(aligns[i].first, tips[i], icons[i]);
        m_alignment->addAction(a);
        const Qt::Alignment alignment = aligns[i].second;
        // AlignAbsolute keeps left and right from being mirrored in right-to-left text.
        connect(a, &QAction::triggered, this, [this, alignment] {
            if (!m_updating)
                m_editor->setAlignment(alignment | Qt::AlignAbsolute);
        });
    }
    QAction *bullets
        = toggle("Bullets", QStringLiteral("Marcadores"), QStringLiteral("format-list-unordered"));
    // triggered fires only on user action, not on setChecked() from showCaret(); toggleBullets()
    // also checks m_updating.
    connect(bullets, &QAction::triggered, this, &EditorWindow::toggleBullets);
}

void EditorWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    file->addActions({action(QStringLiteral("FileNew")), action(QStringLiteral("FileOpen")),
                      action(QStringLiteral("FileSave")), action(QStringLiteral("FileSaveAs"))});
    file->addSeparator();
    file->addAction(action(QStringLiteral("FilePrint")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("FileExit")));
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Editar"));
    edit->addAction(action(QStringLiteral("EditUndo")));
    edit->addSeparator();
    edit->addActions({action(QStringLiteral("EditCut")), action(QStringLiteral("EditCopy")),
                      action(QStringLiteral("EditPaste"))});
    edit->addSeparator();
    edit->addAction(action(QStringLiteral("EditFont")));
}

void EditorWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Ferramentas"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    for (const char *name : {"FileOpen", "FileSave", "FilePrint"})
        bar->addAction(action(QString::fromLatin1(name)));
    bar->addSeparator();
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste"})
        bar->addAction(action(QString::fromLatin1(name)));
    bar->addSeparator();
    m_fontName = new QFontComboBox(bar);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    bar->addWidget(m_fontName);
    m_fontSize = new QSpinBox(bar);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    // The font size is in whole points, from 1 to 1638.
    m_fontSize->setRange(1, 1638);
    bar->addWidget(m_fontSize);
    // This signal and the size spin box's signal also fire when showCurrentAttributes() sets the
    // widgets; the m_updating guard in applyFormat() keeps that from changing the text.
    connect(m_fontName, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        QTextCharFormat f;
        f.setFontFamilies({font.family()});
        applyFormat(f);
    });
    connect(m_fontSize, &QSpinBox::valueChanged, this, [this](int size) {
        QTextCharFormat f;
        f.setFontPointSize(size);
        applyFormat(f);
    });
    bar->addSeparator();
    for (const char *name : {"Bold", "Italic", "Underline"})
        bar->addAction(action(QString::fromLatin1(name)));
    bar->addSeparator();
    bar->addActions(m_alignment->actions());
    bar->addSeparator();
    bar->addAction(action(QStringLiteral("Bullets")));
}

void EditorWindow::applyFormat(const QTextCharFormat &format)
{
    // With a selection the attributes change on it; without, they are those of new text.
    if (!m_updating)
        m_editor->mergeCurrentCharFormat(format);
}

void EditorWindow::showCurrentAttributes()
{
    const QTextCharFormat f = m_editor->currentCharFormat();
    const QFont font = f.font();
    // While m_updating is set, widget changes are only display and are not applied back to the
    // text.
    m_updating = true;
    m_fontName->setCurrentFont(font);
    m_fontSize->setValue(qRound(f.fontPointSize() > 0
                                    ? f.fontPointSize()
                                    : m_editor->document()->defaultFont().pointSizeF()));
    action(QStringLiteral("Bold"))->setChecked(f.fontWeight() >= QFont::DemiBold);
    action(QStringLiteral("Italic"))->setChecked(f.fontItalic());
    action(QStringLiteral("Underline"))->setChecked(f.fontUnderline());
    m_updating = false;
}

void EditorWindow::showCaret()
{
    const QTextCursor c = m_editor->textCursor();
    m_caretPanel->setText(QString::asprintf("Linha: %3d   Coluna: %3d", c.blockNumber() + 1,
                                            c.positionInBlock() + 1));
    const QTextBlockFormat f = c.blockFormat();
    const QTextList *list = c.currentList();
    // The same left indent the RTF writer computes: margin plus block and list indent steps.
    const double left = f.leftMargin()
                        + (f.indent() + (list ? list->format().indent() : 0))
                              * m_editor->document()->indentWidth();
    // The ruler gets the first line's absolute indent and the other lines' indent relative to it.
    // For example, a margin of 48 with a text indent of −24 gives 18 and 18 points, so the other
    // lines sit at 36 points.
    m_ruler->setIndents(points(left + f.textIndent()), points(-f.textIndent()),
                        points(f.rightMargin()));
    m_updating = true;
    const Qt::Alignment a = f.alignment();
    // Justified text has no button of its own and shows as left-aligned.
    const char *alignName = a & Qt::AlignHCenter ? "AlignCenter"
                            : a & Qt::AlignRight ? "AlignRight"
                                                 : "AlignLeft";
    action(QString::fromLatin1(alignName))->setChecked(true);
    action(QStringLiteral("Bullets"))->setChecked(list != nullptr);
    m_updating = false;
}

void EditorWindow::showModified()
{
    m_modifiedPanel->setText(m_editor->document()->isModified() ? QStringLiteral("Modificado")
                                                                : QString());
}

void EditorWindow::updatePaste()
{
    action(QStringLiteral("EditPaste"))->setEnabled(m_editor->canPaste());
}

QString EditorWindow::statusText(int panel) const
{
    // Panel 1 is the caret position; any other number gives the modified flag.
    return panel == 1 ? m_caretPanel->text() : m_modifiedPanel->text();
}

void EditorWindow::applyIndents(int first, int left, int right)
{
    // The first line never goes left of the text edge, and left >= −first keeps the other lines
    // from doing so either.
    first = std::max(first, 0);
    left = std::max(left, -first);
    right = std::max(right, 0);
    QTextCursor c = m_editor->textCursor();
    const QTextList *list = c.currentList();
    const double listIndent
        = list ? list->format().indent() * m_editor->document()->indentWidth() : 0.0;
    QTextBlockFormat f;
    // All indentation is folded into the left margin with zero indent steps. The list's own indent
    // is subtracted because layout adds it back. For example, first 18 and left 18 with no list
    // give a margin of 48 and a text indent of −24, which showCaret() reads back as 18 and 18.
    f.setIndent(0);
    f.setLeftMargin((first + left) * ruler::PixelsPerPoint - listIndent);
    f.setTextIndent(-left * ruler::PixelsPerPoint);
    f.setRightMargin(right * ruler::PixelsPerPoint);
    c.mergeBlockFormat(f);
    showCaret();
}

void EditorWindow::toggleBullets(bool on)
{
    if (m_updating)
        return;
    QTextCursor c = m_editor->textCursor();
    if (on) {
        c.createList(QTextListFormat::ListDisc);
    } else if (QTextList *list = c.currentList()) {
        // Only the cursor's block leaves the list. Its indent steps are cleared so it returns to
        // the margin.
        list->remove(c.block());
        QTextBlockFormat f;
        f.setIndent(0);
        c.mergeBlockFormat(f);
    }
    showCaret();
}

void EditorWindow::chooseFont()
{
    bool ok = false;
    const QFont font
        = QFontDialog::getFont(&ok, m_editor->currentFont(), this, QStringLiteral("Fonte"));
    // A cancelled dialog leaves the format unchanged.
    if (!ok)
        return;
    QTextCharFormat f;
    f.setFont(font);
    applyFormat(f);
}

void EditorWindow::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer.setDocName(m_fileName);
    m_editor->document()->print(&printer);
}

void EditorWindow::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(fileName).fileName(), m_appTitle));
}

bool EditorWindow::loadFile(const QString &fileName)
{
    QFile file(fileName);
    // On failure the current document, its file name and its state are left as they were.
    if (!file.open(QIODevice::ReadOnly)) {
        m_interaction.error(QStringLiteral("Erro"),
                            QStringLiteral("O arquivo %1 não pôde ser aberto: %2")
                                .arg(fileName, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    m_editor->setReadOnly(false); // an open with "Somente leitura" sets it again
    QTextDocument *doc = m_editor->document();
    // Undo is off while the content is replaced, so the load itself is not an undo step.
    doc->setUndoRedoEnabled(false);
    RtfReadResult result;
    // A file ending in .txt is always read as plain text, even when its bytes look like RTF.
    if (looksLikeRtf(bytes) && !isPlainTextName(fileName))
        result = readRtf(bytes, *doc);
    else
        doc->setPlainText(plainText(bytes));
    // The margin is set again after the load so the text stays aligned with the ruler's gutter.
    doc->setDocumentMargin(ruler::Gutter);
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    m_editor->moveCursor(QTextCursor::Start);
    setFileName(fileName);
    showCaret();
    showCurrentAttributes();
    showModified();
    // A damaged RTF file is still opened and returns true. The warning lists what could not be
    // read.
    if (!result.complete)
        m_interaction.warning(
            QStringLiteral("Atenção"),
            QStringLiteral("O arquivo %1 está danificado: foi aberto apenas o que pôde ser lido "
                           "(%2).")
                .arg(fileName, result.problems.join(QStringLiteral("; "))));
    return true;
}

bool EditorWindow::writeFile(const QString &fileName)
{
    // The extension picks the format: .txt is saved as UTF-8 plain text, and anything else as RTF.
    const QByteArray bytes = isPlainTextName(fileName)
                                 ? m_editor->document()->toPlainText().toUtf8()
                                 : writeRtf(*m_editor->document());
    // Written beside the old file and renamed over it: a failure leaves the old file whole.
    QSaveFile file(fileName);
    // An uncommitted QSaveFile discards its temporary file, so any of the three failures leaves
    // the target file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_interaction.error(QStringLiteral("Erro"),
                            QStringLiteral("O documento não foi salvo em %1: %2")
                                .arg(fileName, file.errorString()));
        return false;
    }
    m_editor->document()->setModified(false);
    setFileName(fileName);
    return true;
}

bool EditorWindow::save()
{
    // A document still untitled has no file to write, so it goes through the Save As dialog.
    if (m_fileName == untitled())
        return saveAs();
    return writeFile(m_fileName);
}

bool EditorWindow::saveAs()
{
    FileRequest request{QStringLiteral("Salvar Como"), startFolder(),
                        m_fileName == untitled() ? QString() : QFileInfo(m_fileName).fileName(),
                        FileFilter};
    // The dialog is told not to ask about overwriting; the question is asked just below. Any
    // answer other than Yes cancels the save.
    request.callerConfirmsOverwrite = true; // asked once, here
    const QString chosen = m_interaction.saveFile(request);
    if (chosen.isEmpty())
        return false;
    if (QFileInfo::exists(chosen)
        && m_interaction.message({MessageIcon::Question,
                                  QStringLiteral("Confirmação"),
                                  QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?")
                                      .arg(QDir::toNativeSeparators(chosen)),
                                  Buttons::YesNoCancel,
                                  DialogButton::None,
                                  {},
                                  DialogButton::None,
                                  {}})
               != DialogButton::Yes)
        return false;
    return writeFile(chosen);
}

bool EditorWindow::checkFileSave()
{
    if (!m_editor->document()->isModified())
        return true;
    // Yes returns the result of save(), so cancelling its dialog also cancels the caller. No
    // discards the changes, and Cancel or closing the box stops the caller.
    switch (m_interaction.question(QStringLiteral("Atenção"),
                                   QStringLiteral("Salvar alterações em %1?").arg(m_fileName),
                                   Buttons::YesNoCancel)) {
    case DialogButton::Yes:
        return save();
    case DialogButton::No:
        return true;
    default:
        return false;
    }
}

bool EditorWindow::newDocument()
{
    if (!checkFileSave())
        return false;
    m_editor->setReadOnly(false);
    // The margin is reset after clear() and the modified flag is cleared, so the empty document
    // counts as unchanged.
    m_editor->clear();
    m_editor->document()->setDocumentMargin(ruler::Gutter);
    m_editor->document()->setModified(false);
    setFileName(untitled());
    showCaret();
    return true;
}

bool EditorWindow::openDocument()
{
    if (!checkFileSave())
        return false;
    bool readOnly = false;
    FileRequest request{QStringLiteral("Abrir"), startFolder(), QString(), FileFilter};
    // The open dialog reports its read-only choice through this pointer.
    request.readOnly = &readOnly;
    const QString chosen = m_interaction.openFile(request);
    if (chosen.isEmpty() || !loadFile(chosen))
        return false;
    // This is applied only after loadFile(), which always clears read-only first.
    m_editor->setReadOnly(readOnly);
    return true;
}

QString EditorWindow::startFolder() const
{
    // The folder of the document open, else that of the report document (the exercise's data
    // folder); never the program's own, which users cannot write.
    if (!m_fileName.isEmpty() && m_fileName != untitled())
        return QFileInfo(m_fileName).absolutePath();
    if (!m_startDocuments.isEmpty())
        return QFileInfo(m_startDocuments.last()).absolutePath();
    return QDir::homePath();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Start documents are loaded on the first show only. Each file that exists is loaded in turn,
    // so the last one is what stays open.
    if (m_shown)
        return;
    m_shown = true;
    for (const QString &document : std::as_const(m_startDocuments))
        if (QFileInfo(document).isFile())
            loadFile(document);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // Closing stops when the user cancels the save question or a save fails.
    if (checkFileSave())
        event->accept();
    else
        event->ignore();
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor || watched == m_editor->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDropEvent *>(event);
            // Drags that carry URLs are consumed here, so the editor never inserts their text.
            // Other drags reach the editor as usual.
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QList<QUrl> urls = drop->mimeData()->urls();
            if (!urls.isEmpty()) {
                // Only the first file dropped is opened.
                drop->acceptProposedAction();
                // A non-local URL is accepted but not opened. Unsaved changes are asked about
                // before the dropped file replaces the document.
                if (urls.first().isLocalFile() && checkFileSave())
                    loadFile(urls.first().toLocalFile());
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tessela

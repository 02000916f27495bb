// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMainWindow>

class QAction;
class QActionGroup;
class QFontComboBox;
class QLabel;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;

namespace tessela {

class Interaction;
class Ruler;

// The built-in editor of the free-text report ("Editor"): one rich-text document at a time, read
// and written as RTF (a .TXT name reads and writes plain text). Menus "&Arquivo" and "&Editar",
// a tool bar with the current attributes (font, size, bold, italic, underline, alignment,
// bullets), a ruler for the paragraph indents and a status bar with the caret's line and column.
// Every question and file choice goes through the Interaction. Saving replaces the file
// atomically: a failed save leaves the previous file whole and the document still modified.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    // appTitle is the second half of the window title ("Relatorio.rtf - Tessela").
    EditorWindow(Interaction &interaction, QString appTitle, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Untitled is the name of a document never saved.
    static QString untitled() { return QStringLiteral("Untitled"); }

    // The documents to load when the window is first shown: the program's first argument when it
    // names an existing file, then the report document. The last one loaded stays open.
    void setStartDocuments(const QStringList &documents) { m_startDocuments = documents; }

    // Loads a file in place of the document (without asking); false when it could not be read.
    bool loadFile(const QString &fileName);
    // The actions of the menus. Each returns false when it did not happen (cancelled or failed).
    bool newDocument();
    bool openDocument();
    bool save();
    bool saveAs();
    // Asks "Salvar alterações em …?" when the document has unsaved changes; false on Cancel or
    // when the save did not happen.
    bool checkFileSave();

    QString fileName() const { return m_fileName; }
    QTextEdit *editor() const { return m_editor; }
    Ruler *ruler() const { return m_ruler; }
    QAction *action(const QString &name) const;
    QString statusText(int panel) const; // 1: line and column, 2: "Modificado"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void setFileName(const QString &fileName);
    // Where the open and save dialogs start.
    QString startFolder() const;
    bool writeFile(const QString &fileName);
    void applyFormat(const QTextCharFormat &format);
    void showCurrentAttributes();
    void showCaret();
    void showModified();
    void updatePaste();
    void applyIndents(int first, int left, int right);
    void chooseFont();
    void print();
    void toggleBullets(bool on);

    Interaction &m_interaction;
    QString m_appTitle;
    QString m_fileName;
    QStringList m_startDocuments;
    bool m_shown = false;
    bool m_updating = false; // the tool bar is showing the attributes, not applying them

    QTextEdit *m_editor = nullptr;
    Ruler *m_ruler = nullptr;
    QFontComboBox *m_fontName = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QActionGroup *m_alignment = nullptr;
    QLabel *m_caretPanel = nullptr;
    QLabel *m_modifiedPanel = nullptr;
};

} // namespace tessela

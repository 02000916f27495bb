// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtinteraction.h"

#include "termination.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tessela {

namespace {

QMessageBox::StandardButton standardButton(DialogButton b)
{
    switch (b) {
    case DialogButton::Ok:
        return QMessageBox::Ok;
    case DialogButton::Cancel:
        return QMessageBox::Cancel;
    case DialogButton::Yes:
        return QMessageBox::Yes;
    case DialogButton::No:
        return QMessageBox::No;
    case DialogButton::Abort:
        return QMessageBox::Abort;
    case DialogButton::Retry:
        return QMessageBox::Retry;
    case DialogButton::Ignore:
        return QMessageBox::Ignore;
    case DialogButton::None:
        break;
    }
    // Every value not matched, None included, gives NoButton.
    return QMessageBox::NoButton;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        // Error maps to Critical; None gives NoIcon.
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString startPath(const FileRequest &r)
{
    // Folder alone, name alone, or both joined: folder "/data" and name "a.txt" give
    // "/data/a.txt".
    if (r.proposedName.isEmpty())
        return r.folder;
    return r.folder.isEmpty() ? r.proposedName : QDir(r.folder).filePath(r.proposedName);
}

// Once the program is asked to end (SIGTERM, SIGINT) no dialog opens: one would hold the end
// back with nobody to answer it. Each dialog then gives what closing it unanswered gives.
bool ending()
{
    // Any non-zero value from signalReceived means a termination signal arrived.
    return termination::signalReceived() != 0;
}

} // namespace

QWidget *QtInteraction::owner() const
{
    // A parent given at construction always wins.
    if (m_parent)
        return m_parent;
    // The window the user works in: the dialog stays in front of it (a window manager keeps a
    // dialog above its parent) instead of opening behind a window raised meanwhile.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // May be null, and then the dialog opens without a parent.
    return QApplication::activeWindow();
}

DialogButton QtInteraction::message(const MessageRequest &request)
{
    // The same answer as closing the box without a button, matching the fallback at the end of
    // this method.
    if (ending())
        return request.buttons.contains(DialogButton::Cancel) ? DialogButton::Cancel
                                                              : DialogButton::None;
    QMessageBox box(boxIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    owner());
    // clickedButton returns the widget; this maps each created button back to the caller's value.
    QMap<QAbstractButton *, DialogButton> byButton;
    for (DialogButton b : request.buttons) {
        QPushButton *button = box.addButton(standardButton(b));
        // Only the text changes; the button keeps its standard role.
        if (request.labels.contains(b))
            button->setText(request.labels.value(b));
        byButton.insert(button, b);
    }
    // No default named: the first listed button becomes default, so buttons {Yes, No} make Yes the
    // default.
    const DialogButton def
        = request.defaultButton == DialogButton::None && !request.buttons.isEmpty()
              ? request.buttons.first()
              : request.defaultButton;
    if (def != DialogButton::None)
        box.setDefaultButton(standardButton(def));
    // Escape goes to the one named, else Cancel if offered, else the only button of a one-button
    // box; otherwise none is set.
    if (request.escapeButton != DialogButton::None)
        box.setEscapeButton(standardButton(request.escapeButton));
    else if (request.buttons.contains(DialogButton::Cancel))
        box.setEscapeButton(standardButton(DialogButton::Cancel));
    else if (request.buttons.size() == 1)
        box.setEscapeButton(standardButton(request.buttons.first()));
    box.exec();
    // A box closed with no button clicked gives Cancel if offered, else None.
    return byButton.value(box.clickedButton(), request.buttons.contains(DialogButton::Cancel)
                                                   ? DialogButton::Cancel
                                                   : DialogButton::None);
}

std::optional<QString> QtInteraction::input(const QString &title, const QString &prompt,
                                            const QString &defaultText)
{
    // Nullopt, as for a cancelled input.
    if (ending())
        return std::nullopt;
    bool ok = false;
    const QString text
        = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // ok is false on cancel; an accepted empty text comes back as an empty string, not nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtInteraction::openFile(const FileRequest &request)
{
    if (ending())
        return {};
    // Without the read-only out-flag the plain static dialog serves; cancel gives an empty string.
    if (!request.readOnly)
        return QFileDialog::getOpenFileName(owner(), request.title, startPath(request),
                                            qtFileFilter(request.filter));
    // Qt's dialog with a "Somente leitura" box under its own controls.
    QFileDialog dialog(owner(), request.title, startPath(request), qtFileFilter(request.filter));
    dialog.setObjectName(QStringLiteral("dlgAbrir"));
    // Qt's own widget dialog, so its layout can take the check box.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto *readOnly = new QCheckBox(QStringLiteral("Somente leitura"), &dialog);
    readOnly->setObjectName(QStringLiteral("chkSomenteLeitura"));
    // The box gets a new row spanning every column, but only when the layout is a grid.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    *request.readOnly = false;
    // The flag was set false before exec, so a cancel leaves it false; it takes the box's state
    // only on acceptance.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    *request.readOnly = readOnly->isChecked();
    return dialog.selectedFiles().first();
}

QString QtInteraction::saveFile(const FileRequest &request)
{
    if (ending())
        return {};
    // With callerConfirmsOverwrite the dialog does not ask about replacing an existing file;
    // cancel gives an empty string.
    return QFileDialog::getSaveFileName(
        owner(), request.title, startPath(request), qtFileFilter(request.filter), nullptr,
        request.callerConfirmsOverwrite ? QFileDialog::DontConfirmOverwrite
                                        : QFileDialog::Options());
}

int QtInteraction::chooseRow(const ListRequest &request)
{
    // The result is an index into request.rows, or -1 when ending, on cancel or with no row
    // selected.
    if (ending())
        return -1;
    QDialog dialog(owner());
    dialog.setWindowTitle(request.title);
    auto *layout = new QVBoxLayout(&dialog);
    // One column per header.
    auto *table = new QTableWidget(int(request.rows.size()), int(request.headers.size()), &dialog);
    table->setObjectName(QStringLiteral("lista"));
    table->setHorizontalHeaderLabels(request.headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // Cells past the header count are dropped; a short row leaves its last cells empty.
    for (int r = 0; r < request.rows.size(); ++r)
        for (int c = 0; c < request.rows[r].size() && c < request.headers.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(request.rows[r][c]));
    table->resizeColumnsToContents();
    // Preselected only when current is a valid index; otherwise pressing OK without choosing
    // returns -1.
    if (request.current >= 0 && request.current < request.rows.size())
        table->selectRow(request.current);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click selects its row and accepts, so that row is returned.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || table->selectionModel()->selectedRows().isEmpty())
        return -1;
    // Single selection and an unsorted table make the table row the index in request.rows.
    return table->selectionModel()->selectedRows().first().row();
}

} // namespace tessela

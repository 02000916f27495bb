// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "interaction.h"

class QWidget;

namespace tessela {

// Real dialogs: QMessageBox with the exact title, icon, buttons (relabelled where asked) and
// default button; QInputDialog; QFileDialog; a table to choose a row from. Each opens in front
// of the window the user works in.
class QtInteraction : public Interaction
{
public:
    explicit QtInteraction(QWidget *parent = nullptr)
        : m_parent(parent)
    {}

    DialogButton message(const MessageRequest &request) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &defaultText) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    int chooseRow(const ListRequest &request) override;

private:
    // The parent of a dialog: the one given, else the modal dialog or window active now.
    QWidget *owner() const;

    QWidget *m_parent;
};

} // namespace tessela

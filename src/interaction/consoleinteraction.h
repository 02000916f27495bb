// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "interaction.h"

#include <cstdio>

namespace tessela {

// The interaction of a run without a display: every message is written to a stream and answered
// with its default button; inputs, file and list choices are cancelled.
class ConsoleInteraction : public Interaction
{
public:
    explicit ConsoleInteraction(std::FILE *out = stderr)
        : m_out(out)
    {}

    DialogButton message(const MessageRequest &request) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &defaultText) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    int chooseRow(const ListRequest &request) override;

private:
    void write(const QString &kind, const QString &title, const QString &text);
    std::FILE *m_out;
};

} // namespace tessela

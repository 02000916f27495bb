// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace tessela {

// The command line the suite's main module passes: 1 the launch token, 2 the user code,
// 5 "ANEXOS" to open the statement selection at once with the user's own filter.
struct LaunchArguments
{
    QString token;
    QString user;
    bool openAnexos = false;

    // From the program's arguments (the first element is the program itself).
    static LaunchArguments parse(const QStringList &arguments);
};

// The word the suite's main module passes as the launch token. A setting (TESSELA_LAUNCH_TOKEN);
// this is its default.
QString expectedLaunchToken();

// The message shown when the module is started without the suite's token.
QString wrongTokenMessage();

} // namespace tessela

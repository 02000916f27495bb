// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch.h"

namespace tessela {

// QStringList::value gives an empty string past the end. A short command line leaves the token or
// user empty and openAnexos false; for example, five arguments (indices 0 to 4) never open the
// statements.
LaunchArguments LaunchArguments::parse(const QStringList &arguments)
{
    LaunchArguments a;
    a.token = arguments.value(1);
    a.user = arguments.value(2);
    a.openAnexos = arguments.value(5).compare(QLatin1String("ANEXOS"), Qt::CaseInsensitive) == 0;
    return a;
}

QString expectedLaunchToken()
{
    const QString configured = qEnvironmentVariable("TESSELA_LAUNCH_TOKEN");
    // An empty variable counts as unset.
    return configured.isEmpty() ? QStringLiteral("VELQ8MODULO") : configured;
}

QString wrongTokenMessage()
{
    return QStringLiteral("Este módulo deve ser executado a partir do Módulo Principal do VELQ.\n\n"
                          "O Sistema será finalizado.");
}

} // namespace tessela

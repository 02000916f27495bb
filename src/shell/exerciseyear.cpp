// SPDX-License-Identifier: GPL-3.0-or-later

#include "exerciseyear.h"

#include "cadcli.h"
#include "usererror.h"

#include <QRegularExpression>

namespace tessela {

std::optional<int> yearOfMexer(const QString &mexer)
{
    // Anchored on both ends: exactly four ASCII digits, so toInt below cannot fail. "2024" gives
    // 2024, while "24", " 2024" and "2024a" give no value.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(mexer).hasMatch())
        return std::nullopt;
    return mexer.toInt();
}

std::optional<int> tryExerciseYear(const TCadCli &cli)
{
    return yearOfMexer(cli.Exercicio());
}

int exerciseYear(const TCadCli &cli)
{
    if (const std::optional<int> year = tryExerciseYear(cli))
        return *year;
    throw UserError(
        QStringLiteral("O exercício de CADCLI (MEXER) não é um ano: \"%1\".").arg(cli.Exercicio()));
}

} // namespace tessela

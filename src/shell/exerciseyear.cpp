#include "exerciseyear.h"

#include "cadcli.h"
#include "usererror.h"

#include <QRegularExpression>

namespace tessela {

int exerciseYear(const TCadCli &cli)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString &mexer = cli.Exercicio();
    if (!fourDigits.match(mexer).hasMatch())
        throw UserError(
            QStringLiteral("O exercício de CADCLI (MEXER) não é um ano: \"%1\".").arg(mexer));
    return mexer.toInt();
}

} // namespace tessela

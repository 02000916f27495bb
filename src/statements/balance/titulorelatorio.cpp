// SPDX-License-Identifier: GPL-3.0-or-later

#include "titulorelatorio.h"

#include "dates.h"
#include "interaction.h"
#include "runcontext.h"
#include "statementform.h"

namespace tessela::balance {

QString tituloDoRelatorio(Tdm &dm, const RunContext &run, Interaction &interaction,
                          const QString &padrao, const QString &proposto, const QString &mensal)
{
    if (!estadoMAouMS(dm))
        return padrao;
    QDate fim = parseDisplayDate(QString(run.DataFIM).replace(QLatin1Char('.'), QLatin1Char('/')));
    if (!fim.isValid())
        fim = parseDisplayDate(run.DATA_FIM);
    if (fim.isValid() && fim >= QDate(run.exercise(), 12, 31)) {
        const std::optional<QString> typed
            = interaction.input(QStringLiteral("Título do relatório"),
                                QStringLiteral("Digite o título do relatório..."), proposto);
        return typed.value_or(padrao);
    }
    const QDate mes = parseDisplayDate(run.DATA_FIM);
    const int month = mes.isValid() ? mes.month() : run.DATA_FIM.mid(3, 2).toInt();
    return mensal + QStringLiteral(" - ") + monthNameUpper(month);
}

} // namespace tessela::balance

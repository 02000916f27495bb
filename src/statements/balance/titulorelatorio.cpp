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
    if (run.endDate() >= QDate(run.exercise(), 12, 31)) {
        const std::optional<QString> typed
            = interaction.input(QStringLiteral("Título do relatório"),
                                QStringLiteral("Digite o título do relatório..."), proposto);
        return typed.value_or(padrao);
    }
    return mensal + QStringLiteral(" - ") + monthNameUpper(run.closing().month());
}

} // namespace tessela::balance

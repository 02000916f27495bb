// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datamodule.h"
#include "errortranslation.h"
#include "interaction.h"

#include <QString>

#include <cstdint>

namespace tessela::restos {

// The caption of the computation's plain message boxes: the application title.
inline QString messageTitle()
{
    return QStringLiteral("Tessela");
}

inline QString sucessoCalculo()
{
    return QStringLiteral("Calculo Efetuado com Sucesso !!!!");
}

inline QString erroCriarArquivo()
{
    return QStringLiteral(
        "Atenção: Ocorreu Erro ao Criar o Arquivo de Restos a Pagar. Verifique!!!");
}

inline QString semSuficiencia()
{
    return QStringLiteral(
        "Atenção: Não Existe Suficiência Financeira para Esta Inclusão. Verifique seu Saldo!!!");
}

// The question before a computation that would undo `count` withdrawals made by hand.
inline QString apurarTitle()
{
    return QStringLiteral("Apurar Restos à Pagar");
}

inline QString descartarAjustes(std::int64_t count)
{
    return (count == 1 ? QStringLiteral("1 empenho foi retirado à mão da inscrição em restos a "
                                        "pagar desde a última apuração.")
                       : QStringLiteral("%1 empenhos foram retirados à mão da inscrição em restos "
                                        "a pagar desde a última apuração.")
                             .arg(count))
           + QStringLiteral("\nApurar de novo desfaz esses ajustes: todos voltam a ser "
                            "inscritos.\n\nDescartar os ajustes feitos à mão e apurar?");
}

// A failure of the database: a lock conflict (another workstation writing the same rows) as the
// locked-record warning, which asks to try again; a lost connection and a column or table the
// database lacks with their own messages; anything else with the server's text.
inline void showDatabaseFailure(Interaction &interaction, const QString &serverText)
{
    if (isLockConflict(serverText) || isConnectionLost(serverText)
        || isMissingStructure(serverText))
        showUserMessage(interaction, databaseFailureMessage(serverText));
    else
        interaction.error(messageTitle(), Tdm::reconcileMessage(serverText));
}

} // namespace tessela::restos

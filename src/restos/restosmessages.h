#pragma once

#include <QString>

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

} // namespace tessela::restos

// SPDX-License-Identifier: GPL-3.0-or-later

#include "unexpectederror.h"

#include "usererror.h"

namespace tessela {

QString unexpectedErrorText(const QString &technical)
{
    QString text = QStringLiteral(
        "Ocorreu um erro inesperado. A operação foi interrompida; se o erro se repetir, informe "
        "o detalhe técnico abaixo ao suporte.");
    // A whitespace-only detail adds nothing, but a non-blank one is appended untrimmed.
    if (!technical.trimmed().isEmpty())
        text += QStringLiteral("\n\nDetalhe técnico: ") + technical;
    return text;
}

QString errorTextForUser(const std::exception &error)
{
    // The cast yields null for any other exception type, so only a UserError or a subclass of it
    // shows its text as it is.
    if (const auto *refusal = dynamic_cast<const UserError *>(&error))
        return refusal->message();
    return unexpectedErrorText(QString::fromUtf8(error.what()));
}

} // namespace tessela

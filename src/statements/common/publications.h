// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

// How a printed statement is published to the transparency table and named as a PDF; each
// statement's descriptor holds its own.
struct StatementPublication
{
    QString code;  // "BAL_ANX01"; empty for Anexo 16, which is not published
    QString title; // "ANEXO 01 - Demonstrativo Receita e Despesa Segundo Categoria Econômica"
};

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela {

// How a printed statement is published to the transparency table and named as a PDF.
struct StatementPublication
{
    QString code;  // "BAL_ANX01"; empty for Anexo 16, which is not published
    QString title; // "ANEXO 01 - Demonstrativo Receita e Despesa Segundo Categoria Econômica"
};

// The one table of publication codes and titles, by entry of the selection list (0 = Anexo 01 …
// 19 = the analysis, 20 = the economic-financial report); empty outside it. The run dispatch and
// the forms' code() and title() read it.
StatementPublication publicationOf(int entry);

} // namespace tessela

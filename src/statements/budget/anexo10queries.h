// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "statementform.h"

#include <QDate>
#include <QString>

namespace tessela::budget {

// The forecast Anexo 10 compares with the revenue collected.
enum class Previsao { Inicial, Atualizada };

// The revenue budgeted and collected per heading (QueryAnexo10): one SELECT per level 1 to 7 of
// the revenue classification over RECEITA_NIVEL(dataIni, dataFim) and the budgetary lines of
// RECDIS (EXTRA 'N') with the run's VarFILTROR, joined by UNION (duplicates removed) and ordered
// by the code. Levels 2 to 6 take only the headings above a line (not the line at its own
// level), so a line counts once under every heading above it and once at level 7.
// Columns: N1 (the heading's code), NOME1, ORCADA_ATUAL (the chosen forecast), ATUAL (collected),
// SALDO, SALDO_ORCADA_ATUAL and SALDO_ATUAL (forecast − collected, forecast, collected: on
// level-7 rows only, 0 elsewhere), DIF_MAIS and DIF_MENOS (the heading's net difference above or
// below the chosen forecast, in one of the two or in neither).
StatementQuery queryAnexo10(Previsao previsao, QDate dataIni, QDate dataFim,
                            const QString &VarFILTROR);

} // namespace tessela::budget

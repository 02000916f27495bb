// SPDX-License-Identifier: GPL-3.0-or-later

#include "titulorelatorio.h"

#include "dates.h"
#include "runcontext.h"
#include "statementform.h"

namespace tessela::balance {

// Both conditions must hold: an entity that is not of MA or MS never asks for the title, whatever
// the period.
bool tituloDigitado(Tdm &dm, const RunContext &run)
{
    // For exercise 2008, an end date of 2008-12-31 or later makes the year whole; 2008-06-30 does
    // not.
    return estadoMAouMS(dm) && run.endDate() >= QDate(run.exercise(), 12, 31);
}

QString tituloDoRelatorio(Tdm &dm, const RunContext &run, const QString &padrao,
                          const QString &mensal)
{
    if (!estadoMAouMS(dm))
        return padrao;
    if (tituloDigitado(dm, run))
        return run.option(QStringLiteral("titulo"), padrao);
    // The month comes from the closing date, not from the end date: a closing in month 6 gives
    // "<mensal> - JUNHO".
    return mensal + QStringLiteral(" - ") + monthNameUpper(run.closing().month());
}

} // namespace tessela::balance

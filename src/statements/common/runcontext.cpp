// SPDX-License-Identifier: GPL-3.0-or-later

#include "runcontext.h"

#include "dates.h"
#include "usererror.h"

namespace tessela {

void RunContext::setDates(int exerciseYear, QDate closing, QDate typedStart, QDate typedEnd)
{
    // ANOATU is set first because the DATA_FIM text below takes its year from it.
    ANOATU = QString::number(exerciseYear);
    m_closingDate = closing;
    // Both typed dates must be valid to count. One valid date alone is dropped, and the period
    // falls back to 1 January through the closing date.
    const bool typed = typedStart.isValid() && typedEnd.isValid();
    m_periodStart = typed ? typedStart : QDate(exerciseYear, 1, 1);
    m_periodEnd = typed ? typedEnd : closing;
    m_DATA_FINAL = closing.isValid() ? usDateText(closing) : QString();
    // The year is ANOATU, not the closing date's own year: closing 31/12/2024 in exercise 2024
    // gives "31/12/2024".
    m_DATA_FIM
        = closing.isValid() ? closing.toString(QStringLiteral("dd/MM/")) + ANOATU : QString();
    m_DataINI = m_periodStart.isValid() ? firebirdDateText(m_periodStart) : QString();
    m_DataFIM = m_periodEnd.isValid() ? firebirdDateText(m_periodEnd) : QString();
}

namespace {

// An invalid date throws UserError carrying `refusal`, so a caller never gets a null QDate back.
QDate held(QDate date, const QString &refusal)
{
    if (!date.isValid())
        throw UserError(refusal);
    return date;
}

} // namespace

QDate RunContext::startDate() const
{
    return held(m_periodStart, QStringLiteral("A data inicial do período não é uma data válida."));
}

QDate RunContext::endDate() const
{
    return held(m_periodEnd, QStringLiteral("A data final do período não é uma data válida."));
}

QDate RunContext::closing() const
{
    return held(m_closingDate, QStringLiteral("A data de encerramento não é uma data válida."));
}

} // namespace tessela

// SPDX-License-Identifier: GPL-3.0-or-later

#include "runcontext.h"

#include "dates.h"
#include "usererror.h"

namespace tessela {

void RunContext::setDates(int exerciseYear, QDate closing, QDate typedStart, QDate typedEnd)
{
    ANOATU = QString::number(exerciseYear);
    closingDate = closing;
    DATA_FINAL = closing.isValid() ? usDateText(closing) : QString();
    DATA_FIM = closing.toString(QStringLiteral("dd/MM/")) + ANOATU;
    const bool typed = typedStart.isValid() && typedEnd.isValid();
    periodStart = typed ? typedStart : QDate(exerciseYear, 1, 1);
    periodEnd = typed ? typedEnd : closing;
    DataINI = typed ? firebirdDateText(typedStart) : QStringLiteral("01.01.") + ANOATU;
    DataFIM = periodEnd.isValid() ? firebirdDateText(periodEnd) : QString();
}

namespace {

QDate dateOf(QDate date, const QString &text, const char *what)
{
    if (date.isValid())
        return date;
    const QDate parsed = parseDisplayDate(text);
    if (!parsed.isValid())
        throw UserError(QStringLiteral("A data %1 do período não é uma data válida: \"%2\".")
                            .arg(QLatin1String(what), text));
    return parsed;
}

} // namespace

QDate RunContext::startDate() const
{
    return dateOf(periodStart, DataINI, "inicial");
}

QDate RunContext::endDate() const
{
    return dateOf(periodEnd, DataFIM, "final");
}

QDate RunContext::closing() const
{
    if (closingDate.isValid())
        return closingDate;
    const QDate parsed = parseUsDate(DATA_FINAL);
    if (!parsed.isValid())
        throw UserError(QStringLiteral("A data de encerramento não é uma data válida: \"%1\".")
                            .arg(DATA_FINAL));
    return parsed;
}

} // namespace tessela

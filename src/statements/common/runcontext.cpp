#include "runcontext.h"

#include "dates.h"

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

} // namespace tessela

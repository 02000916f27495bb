// SPDX-License-Identifier: GPL-3.0-or-later

#include "dates.h"

#include <array>
#include <stdexcept>

namespace tessela {

namespace {

// Indexed by month − 1. The UTF-16 literals keep "março" intact, whatever the source file's
// encoding.
constexpr std::array<const char16_t *, 12> MonthNames = {
    u"janeiro", u"fevereiro", u"março",    u"abril",   u"maio",     u"junho",
    u"julho",   u"agosto",    u"setembro", u"outubro", u"novembro", u"dezembro",
};

QString twoDigits(int n)
{
    // The width of 2 is a minimum, so numbers above 99 keep all their digits rather than being
    // cut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString fourDigits(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

void requireSqlDate(QDate date)
{
    // Throws instead of returning text, since an invalid date or a year outside 1..9999 cannot be
    // written as four year digits in SQL text.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw std::invalid_argument("Data inválida ou fora dos anos 1 a 9999.");
}

// The number of `count` ASCII digits at `from`, or -1 when any is not a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    // The caller must keep from + count within the text. splitDate checks the length of 10 before
    // any call.
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Reads "AA?BB?YYYY" with the separator `separator` at 2 and 5.
bool splitDate(QStringView text, QChar separator, int &first, int &second, int &year)
{
    // Length and separators are checked first, so the indexes 2 and 5 and every digit group fall
    // inside the text.
    if (text.size() != 10 || text[2] != separator || text[5] != separator)
        return false;
    first = digitsAt(text, 0, 2);
    second = digitsAt(text, 3, 2);
    year = digitsAt(text, 6, 4);
    return first >= 0 && second >= 0 && year >= 0;
}

QDate checkedDate(int year, int month, int day)
{
    // Checked by hand rather than left to QDate. For example, 29/02/2023 meets daysInMonth = 28
    // and gives an invalid QDate, and year "0000" is refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return {};
    return QDate(year, month, day);
}

} // namespace

QString firebirdDateText(QDate date)
{
    requireSqlDate(date);
    return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.' + fourDigits(date.year());
}

QString firebirdDateLiteral(QDate date)
{
    return u'\'' + firebirdDateText(date) + u'\'';
}

QString usDateText(QDate date)
{
    requireSqlDate(date);
    return twoDigits(date.month()) + u'/' + twoDigits(date.day()) + u'/' + fourDigits(date.year());
}

QString usDateLiteral(QDate date)
{
    return u'\'' + usDateText(date) + u'\'';
}

QDate parseUsDate(QStringView text)
{
    int month = 0, day = 0, year = 0;
    // Month comes first: "12/31/2024" gives month 12, day 31 and year 2024.
    if (!splitDate(text, u'/', month, day, year))
        return {};
    return checkedDate(year, month, day);
}

QString displayDate(QDate date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' + fourDigits(date.year());
}

QDate parseDisplayDate(QStringView text)
{
    int day = 0, month = 0, year = 0;
    // Each split needs the same separator at both positions, so a mixed "31/12.2024" fails both
    // tries.
    if (!splitDate(text, u'/', day, month, year) && !splitDate(text, u'.', day, month, year))
        return {};
    return checkedDate(year, month, day);
}

QString longDate(QDate date)
{
    // Unlike displayDate, this has no upper limit on the year.
    if (!date.isValid() || date.year() < 1)
        return {};
    return QString::number(date.day()) + QStringLiteral(" de ") + monthName(date.month())
           + QStringLiteral(" de ") + QString::number(date.year());
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(MonthNames[month - 1]);
}

QString monthNameUpper(int month)
{
    return monthName(month).toUpper();
}

bool isLeapYear(int year)
{
    // 1900 gives false, 2000 gives true and 2024 gives true.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

QDate lastDayOfMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return {};
    // The year is not checked here and goes to QDate as it is.
    return QDate(year, month, daysInMonth(year, month));
}

QDate lastDayOfMonth(QDate date)
{
    if (!date.isValid())
        return {};
    return lastDayOfMonth(date.year(), date.month());
}

} // namespace tessela

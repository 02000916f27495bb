// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

namespace tessela {

// Dates as the module writes them into SQL text, shows them and reads them back.
// Nothing here depends on the system locale; years always print with four digits.

// Date literal of the SQL text: "31.12.2024" and, quoted, "'31.12.2024'".
// Throw std::invalid_argument for an invalid date or a year outside 1..9999.
QString firebirdDateText(QDate date);
QString firebirdDateLiteral(QDate date);
// The closing filter's month-first form: "12/31/2024" and, quoted, "'12/31/2024'".
QString usDateText(QDate date);
QString usDateLiteral(QDate date);
// Reads "MM/DD/YYYY" strictly; anything else, or no such day, is an invalid QDate.
QDate parseUsDate(QStringView text);

// Display form "dd/mm/yyyy" ("31/12/2024"); an invalid date shows as empty text.
QString displayDate(QDate date);
// Reads "dd/mm/yyyy" or "dd.mm.yyyy" strictly: two day digits, two month digits and four year
// digits with the same separator twice, no blanks. A day that the month does not have
// (31/04, 29/02 outside leap years) or any other text gives an invalid QDate.
QDate parseDisplayDate(QStringView text);

// "31 de dezembro de 2024": day without leading zero, lower-case month name.
// An invalid date gives empty text.
QString longDate(QDate date);

// Month names in Portuguese, 1 = "janeiro" … 12 = "dezembro"; empty for other numbers.
QString monthName(int month);
// The same in upper case ("MARÇO").
QString monthNameUpper(int month);

// Gregorian leap years: divisible by 4, except centuries not divisible by 400.
bool isLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int daysInMonth(int year, int month);
// The last day of the month (31/12/2024 for 2024, 12); invalid for a month outside 1..12.
QDate lastDayOfMonth(int year, int month);
QDate lastDayOfMonth(QDate date);

} // namespace tessela

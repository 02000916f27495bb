// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tessela::runs {

// The month calendar the date edit opens: a header "março/2024" between two arrows that change
// the month, and the days of the month; a click on a day picks it.
class CalendarPopup : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarPopup(QWidget *parent = nullptr);

    void setMonth(QDate anyDayOfMonth);
    QString headerText() const;
    void previousMonth();
    void nextMonth();
    QCalendarWidget *calendar() const { return m_calendar; }

Q_SIGNALS:
    void picked(QDate date);

private:
    void updateHeader();

    QLabel *m_header;
    QCalendarWidget *m_calendar;
};

// The suite's date edit: a masked edit of two day digits, "/", two month digits, "/" and four
// year digits (display "dd/mm/yyyy"), with a button that opens a month calendar. An empty field
// shows only the separators ("  /  /    ", trimmed "/  /"). Days are checked against the month
// lengths, February having 29 days in leap years: a complete text naming no real day is shown
// in red and date() is invalid.
class DateEdit : public QWidget
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The text as shown, blanks included.
    QString text() const;
    void setText(const QString &text);
    void clear();
    // The date typed, invalid while incomplete or when the day does not exist.
    QDate date() const;
    void setDate(QDate date);
    // No digit typed.
    bool isEmpty() const;
    // Complete text naming a day that does not exist (31/04, 29/02 outside leap years).
    bool isInvalid() const;

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *calendarButton() const { return m_button; }
    // Opens the calendar on the typed month (or today's); null when closed.
    void openCalendar();
    CalendarPopup *calendarPopup() const { return m_popup; }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    void updateLook();

    QLineEdit *m_edit;
    QToolButton *m_button;
    CalendarPopup *m_popup = nullptr;
};

} // namespace tessela::runs

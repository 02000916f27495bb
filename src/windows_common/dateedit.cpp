// SPDX-License-Identifier: GPL-3.0-or-later

#include "dateedit.h"

#include "dates.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessela::runs {

// Builds the masked date field and the month popup it opens. The field keeps the text as typed:
// date() parses it with parseDisplayDate, and each change recolours the text and re-emits
// textChanged with the shown text. The calendar button creates one CalendarPopup on first use,
// points it at the typed month or at today, and shows it under the field. A day clicked there
// comes back through picked into setDate, which formats it with displayDate and goes through
// setText. The popup hides the calendar's own navigation bar and keeps its own header label in
// step with every page change.
CalendarPopup::CalendarPopup(QWidget *parent)
    : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("calendarPopup"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *previous = new QToolButton(this);
    previous->setObjectName(QStringLiteral("previousMonth"));
    previous->setArrowType(Qt::LeftArrow);
    auto *next = new QToolButton(this);
    next->setObjectName(QStringLiteral("nextMonth"));
    next->setArrowType(Qt::RightArrow);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("calendarHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    bar->addWidget(previous);
    bar->addWidget(m_header, 1);
    bar->addWidget(next);
    layout->addLayout(bar);
    m_calendar = new QCalendarWidget(this);
    // The calendar's navigation bar is hidden because the popup draws its own header and arrows
    // above it.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    layout->addWidget(m_calendar);
    connect(previous, &QToolButton::clicked, this, &CalendarPopup::previousMonth);
    connect(next, &QToolButton::clicked, this, &CalendarPopup::nextMonth);
    // The day is emitted before the popup closes, so the date edit has the new text by the time
    // the popup is gone.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate d) {
        Q_EMIT picked(d);
        close();
    });
    // Any page change, whether from the arrows or from the calendar itself, rewrites the header.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this] { updateHeader(); });
}

void CalendarPopup::setMonth(QDate anyDayOfMonth)
{
    // Selects the given day as well as showing its month.
    m_calendar->setSelectedDate(anyDayOfMonth);
    m_calendar->setCurrentPage(anyDayOfMonth.year(), anyDayOfMonth.month());
    updateHeader();
}

QString CalendarPopup::headerText() const
{
    return m_header->text();
}

void CalendarPopup::previousMonth()
{
    m_calendar->showPreviousMonth();
    updateHeader();
}

void CalendarPopup::nextMonth()
{
    m_calendar->showNextMonth();
    updateHeader();
}

void CalendarPopup::updateHeader()
{
    m_header->setText(monthName(m_calendar->monthShown()) + QLatin1Char('/')
                      + QString::number(m_calendar->yearShown()));
}

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new QLineEdit(this);
    // Each 9 takes one digit, and unfilled places show as spaces, which text() keeps and
    // isInvalid() relies on.
    m_edit->setInputMask(QStringLiteral("99/99/9999; "));
    m_edit->setMaximumWidth(90);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("calendarButton"));
    m_button->setText(QStringLiteral("..."));
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::openCalendar);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        updateLook();
        Q_EMIT textChanged(text());
    });
}

QString DateEdit::text() const
{
    return m_edit->displayText();
}

void DateEdit::setText(const QString &text)
{
    m_edit->setText(text);
    updateLook();
}

void DateEdit::clear()
{
    m_edit->clear();
    updateLook();
}

QDate DateEdit::date() const
{
    return parseDisplayDate(text());
}

void DateEdit::setDate(QDate date)
{
    setText(displayDate(date));
}

bool DateEdit::isEmpty() const
{
    // Any digit makes the field non-empty, so "  /  /    " is empty but "1 /  /    " is not.
    for (QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

bool DateEdit::isInvalid() const
{
    // A space means the text is incomplete, and incomplete text is not invalid; "31/04/2024" has
    // no space and no real day, so it is invalid.
    return !text().contains(QLatin1Char(' ')) && !date().isValid();
}

void DateEdit::updateLook()
{
    QPalette pal = m_edit->palette();
    // Invalid text turns red; otherwise it takes this widget's own text colour.
    pal.setColor(QPalette::Text, isInvalid() ? Qt::red : palette().color(QPalette::Text));
    m_edit->setPalette(pal);
}

void DateEdit::openCalendar()
{
    // The popup is built once, parented to this edit, and reused on every later opening.
    if (!m_popup) {
        m_popup = new CalendarPopup(this);
        connect(m_popup, &CalendarPopup::picked, this, [this](QDate d) { setDate(d); });
    }
    const QDate typed = date();
    m_popup->setMonth(typed.isValid() ? typed : QDate::currentDate());
    // Placed under the edit's bottom-left corner, in screen coordinates.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

} // namespace tessela::runs

#pragma once
#include <QDate>
#include <QLocale>
#include <QString>

// Labels by which ledgers and pivot tables group rows by period.
namespace CalendarLabels {

// The pattern of month labels: "(09) Σεπ" under the Greek locale. The number
// first makes the labels of a year sort in calendar order.
inline const QString MonthLabelFormat = QStringLiteral("(mm) mmm");

// Weeks run Sunday to Saturday within the date's own year: week 1 is 1 January
// up to the first Saturday, and every later Sunday starts the next week (1..54).
// An invalid date has week 0 and empty labels.
int weekNumber(const QDate &date);
QString monthLabel(const QDate &date, const QLocale &locale);
QString yearLabel(const QDate &date);

}

#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

// Date and time display patterns such as "dd/mm/yyyy", "(mm) mmm" and the
// clock texts "yy-mm hhmmsszzz", "hh-mmsszzz", "mmdd hhmmsszzz":
//   d dd          day (dd with a leading zero)     ddd dddd  short / long day name
//   m mm          month; after an hour: minute     mmm mmmm  short / long month name
//   yy yyyy       year in two / four digits        h hh      hour, 00 to 23
//   n nn          minute                           s ss      second
//   z zzz         millisecond                      "/" ":"   the locale's date / time separator
// Other characters, and text in quotes, are shown as they stand.
QString formatDateTime(const QDateTime &value, const QString &pattern, const QLocale &locale);
QString formatDate(const QDate &value, const QString &pattern, const QLocale &locale);

/*
 * Date labels for calendar views: a week number with weeks starting on Sunday, a month label from
 * formatDate with MonthLabelFormat, and a year padded to four digits. Each returns 0 or an empty
 * string for an invalid date.
 */
#include "platform/format/calendarlabels.h"
#include "platform/format/datetimepattern.h"

namespace CalendarLabels {

int weekNumber(const QDate &date)
{
    if (!date.isValid())
        return 0;
    const QDate firstOfYear(date.year(), 1, 1);
    // Days from 1 January to the first Sunday after it (Qt: Monday 1 .. Sunday 7).
    int firstSunday = (7 - firstOfYear.dayOfWeek()) % 7;
    // When 1 January is itself a Sunday, the next Sunday is 7 days on, so week 1 keeps all seven
    // days.
    if (firstSunday == 0)
        firstSunday = 7;
    const int offset = date.dayOfYear() - 1;
    // For example, if 1 January is a Wednesday, firstSunday is 4: offsets 0 to 3 are week 1 and
    // offset 4 starts week 2.
    const int sundays = offset < firstSunday ? 0 : (offset - firstSunday) / 7 + 1;
    return 1 + sundays;
}

QString monthLabel(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return QString();
    return formatDate(date, MonthLabelFormat, locale);
}

QString yearLabel(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Padded with leading zeros to four digits, e.g. year 5 gives "0005".
    return QString::number(date.year()).rightJustified(4, u'0');
}

}

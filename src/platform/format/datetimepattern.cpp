/*
 * Turns the display patterns described in the header into text. The pattern is read left to right.
 * Quoted text and characters that are not pattern letters are copied as they stand. "/" and ":"
 * become the locale's separators. Each run of one pattern letter is read as a single field, and
 * its length chooses the form. One flag carries over from an hour field, so that a following "m"
 * means the minute.
 */
#include "platform/format/datetimepattern.h"

namespace {

// Returns the first character that is neither a letter nor a space. For example, "dd.MM.yyyy"
// gives '.', and a pattern made only of letters and spaces gives the fallback.
QChar separatorOf(const QString &localePattern, QChar fallback)
{
    for (const QChar c : localePattern) {
        if (!c.isLetter() && !c.isSpace())
            return c;
    }
    return fallback;
}

// Counts the same letter case-insensitively from position from, so "MMm" is a run of 3.
int runLength(const QString &pattern, int from)
{
    const QChar c = pattern.at(from).toLower();
    int n = 1;
    while (from + n < pattern.size() && pattern.at(from + n).toLower() == c)
        ++n;
    return n;
}

QString padded(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

} // namespace

QString formatDateTime(const QDateTime &value, const QString &pattern, const QLocale &locale)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false; // "m" right after an hour means the minute

    for (int i = 0; i < pattern.size();) {
        const QChar raw = pattern.at(i);
        const QChar c = raw.toLower();
        // The quoted text is copied without its quotes. A quote that is never closed takes the
        // rest of the pattern as text.
        if (raw == u'"' || raw == u'\'') {
            const int end = int(pattern.indexOf(raw, i + 1));
            const int stop = end < 0 ? int(pattern.size()) : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'/') {
            out += separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
            ++i;
            continue;
        }
        if (c == u':') {
            out += separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
            ++i;
            continue;
        }
        // Literal characters leave afterHour as it is. In "hh-mmsszzz" the "-" is copied and the
        // "mm" after it is still read as the minute.
        if (c != u'd' && c != u'm' && c != u'y' && c != u'h' && c != u'n' && c != u's' && c != u'z') {
            out += raw;
            ++i;
            continue;
        }

        const int n = runLength(pattern, i);
        i += n;
        switch (c.unicode()) {
        case u'd':
            // A run of 3 gives the short day name, and a run of 4 or more gives the long one.
            if (n <= 2)
                out += n == 1 ? QString::number(date.day()) : padded(date.day(), 2);
            else
                out += locale.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            afterHour = false;
            break;
        case u'm':
            // The minute is used only for runs of one or two letters. "mmm" after an hour is still
            // the month name. In "yy-mm hhmmsszzz" the first "mm" is the month and the second is
            // the minute.
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
            } else if (n <= 2) {
                out += n == 1 ? QString::number(date.month()) : padded(date.month(), 2);
            } else {
                out += locale.standaloneMonthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            }
            afterHour = false;
            break;
        case u'y':
            // Runs of one or two letters give the year modulo 100 with two digits, so 2024 gives
            // "24" and 2005 gives "05". Any longer run gives four digits.
            out += n <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
            afterHour = false;
            break;
        case u'h':
            out += n == 1 ? QString::number(time.hour()) : padded(time.hour(), 2);
            afterHour = true;
            break;
        case u'n':
            out += n == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
            afterHour = false;
            break;
        case u's':
            out += n == 1 ? QString::number(time.second()) : padded(time.second(), 2);
            afterHour = false;
            break;
        case u'z':
            // Runs shorter than 3 are not padded: 7 ms shows as "7" under "z" or "zz", and as
            // "007" under "zzz".
            out += n < 3 ? QString::number(time.msec()) : padded(time.msec(), 3);
            afterHour = false;
            break;
        }
    }
    return out;
}

QString formatDate(const QDate &value, const QString &pattern, const QLocale &locale)
{
    // The date is set at midnight, so any time fields in the pattern show zeros.
    return formatDateTime(QDateTime(value, QTime(0, 0)), pattern, locale);
}

/*
 * Shows stored values as text and reads typed text back into values. formatValue picks a path from
 * the value's type and whether a pattern is given. parseValue tries the locale's notation first,
 * then falls back to the C locale or to fixed date formats. Both use plainDateFormat, so a date
 * shown without a pattern is read back by the first format tried.
 */
#include "platform/format/displayformat.h"
#include "platform/format/datetimepattern.h"
#include "platform/format/numberpattern.h"

#include <QDateTime>
#include <QHash>

namespace {

const NumberPattern &numberPattern(const QString &pattern)
{
    // Views format the same few patterns over and over: parse each once.
    thread_local QHash<QString, NumberPattern> cache;
    auto it = cache.constFind(pattern);
    if (it == cache.constEnd())
        it = cache.insert(pattern, NumberPattern(pattern));
    return *it;
}

QString plainDateFormat(const QLocale &locale)
{
    // The year is widened to four digits: "d/M/yy" becomes "d/M/yyyy". A format that already has
    // "yyyy" is left as it is.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

bool isNumber(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

bool isInteger(int typeId) { return isNumber(typeId) && typeId != QMetaType::Double && typeId != QMetaType::Float; }

} // namespace

QString formatValue(const QVariant &value, const QString &pattern, const QLocale &locale)
{
    // Both an invalid variant and a null of any type show as an empty string.
    if (!value.isValid() || value.isNull())
        return QString();
    const int typeId = value.metaType().id();

    if (isNumber(typeId)) {
        if (!pattern.isEmpty())
            return numberPattern(pattern).format(value.toDouble(), locale);
        QLocale plain = locale;
        // Without a pattern, numbers show no group separators. Integers are converted exactly, and
        // other numbers keep 15 significant digits. Under Greek, 1234.5 shows as "1234,5".
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        if (isInteger(typeId))
            return plain.toString(value.toLongLong());
        return plain.toString(value.toDouble(), 'g', 15);
    }
    if (typeId == QMetaType::QDate) {
        const QDate date = value.toDate();
        return pattern.isEmpty() ? locale.toString(date, plainDateFormat(locale)) : formatDate(date, pattern, locale);
    }
    if (typeId == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        if (!pattern.isEmpty())
            return formatDateTime(dateTime, pattern, locale);
        QString text = locale.toString(dateTime.date(), plainDateFormat(locale));
        // A date-time at exactly midnight shows only its date.
        if (dateTime.time() != QTime(0, 0))
            text += u' ' + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
        return text;
    }
    if (typeId == QMetaType::QByteArray)
        return QStringLiteral("(Blob)");
    return value.toString();
}

QVariant parseValue(const QString &text, QMetaType::Type type, const QLocale &locale, bool *ok)
{
    const QString trimmed = text.trimmed();
    *ok = true;
    // Empty text gives a null, and ok stays true. String fields keep the empty text.
    if (trimmed.isEmpty() && type != QMetaType::QString)
        return QVariant();

    switch (type) {
    case QMetaType::Double: {
        // The locale's notation first; a plain dot as written by a keypad too.
        QString digits = trimmed;
        // A trailing "%" is dropped without scaling, so "12,5%" reads as 12.5. This matches
        // NumberPattern, which never scales.
        if (digits.endsWith(u'%'))
            digits.chop(1);
        double v = locale.toDouble(digits, ok);
        if (!*ok)
            v = QLocale::c().toDouble(digits, ok);
        return *ok ? QVariant(v) : QVariant();
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        qlonglong v = locale.toLongLong(trimmed, ok);
        if (!*ok)
            v = QLocale::c().toLongLong(trimmed, ok);
        // The value is read as a long long and then checked against the int range. Out-of-range
        // values fail instead of being truncated.
        if (*ok && type == QMetaType::Int && (v < INT_MIN || v > INT_MAX))
            *ok = false;
        return *ok ? (type == QMetaType::Int ? QVariant(int(v)) : QVariant(v)) : QVariant();
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // Formats are tried in this order, and the first valid date wins.
        const QStringList formats = {
            plainDateFormat(locale), locale.dateFormat(QLocale::ShortFormat),
            QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd"),
        };
        for (const QString &f : formats) {
            const QDate d = locale.toDate(trimmed, f);
            if (d.isValid())
                return type == QMetaType::QDate ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
        }
        // An ISO date-time is the last attempt. For QDate fields, its time is dropped.
        const QDateTime dt = QDateTime::fromString(trimmed, Qt::ISODate);
        if (dt.isValid())
            return type == QMetaType::QDate ? QVariant(dt.date()) : QVariant(dt);
        *ok = false;
        return QVariant();
    }
    default:
        // Other types return the text untrimmed.
        return text;
    }
}

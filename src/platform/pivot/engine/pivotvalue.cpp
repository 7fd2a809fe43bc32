/*
 * Sorts raw values into four classes (null, number, date, text) and keys, orders and shows each
 * value by its class. key() and fromKey() turn a value into a prefixed string and back again.
 * compare() orders values first by class and then within the class. display() hands formatting to
 * formatValue.
 */
#include "platform/pivot/engine/pivotvalue.h"

#include "platform/format/displayformat.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// compare() uses the order of these values as the order between classes: nulls, then numbers,
// dates and texts.
enum ValueClass { NullClass, NumberClass, DateClass, TextClass };

ValueClass classOf(const QVariant &v)
{
    // Invalid and null variants both fall into the null class.
    if (!v.isValid() || v.isNull())
        return NullClass;
    switch (v.typeId()) {
    // Bool counts as a number, so true keys as "n:1" and groups with the number 1.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return NumberClass;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return DateClass;
    // Every other type, QString included, is keyed and compared as text.
    default:
        return TextClass;
    }
}

QDateTime asDateTime(const QVariant &v)
{
    // A QDate is taken as the start of its day, so dates and date-times compare on one scale.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

} // namespace

namespace PivotValue {

bool isNumber(const QVariant &value)
{
    return classOf(value) == NumberClass;
}

QString key(const QVariant &value)
{
    switch (classOf(value)) {
    case NullClass:
        return u"null:"_s;
    case NumberClass:
        // Seventeen significant digits keep distinct doubles apart, while 3 and 3.0 both give
        // "n:3".
        return u"n:"_s + QString::number(value.toDouble(), 'g', 17);
    case DateClass:
        if (value.typeId() == QMetaType::QDate)
            return u"d:"_s + value.toDate().toString(Qt::ISODate);
        return u"t:"_s + value.toDateTime().toString(Qt::ISODateWithMs);
    case TextClass:
        break;
    }
    return u"s:"_s + value.toString();
}

QVariant fromKey(const QString &k)
{
    // Every prefix is two characters long. "null:" matches none of them, because its second
    // character is 'u', so it comes back as an invalid QVariant.
    const QString body = k.mid(2);
    if (k.startsWith(u"n:"_s)) {
        bool ok = false;
        const double d = body.toDouble(&ok);
        // Numbers always come back as double, whatever type they were keyed from.
        return ok ? QVariant(d) : QVariant();
    }
    if (k.startsWith(u"d:"_s))
        return QDate::fromString(body, Qt::ISODate);
    if (k.startsWith(u"t:"_s))
        return QDateTime::fromString(body, Qt::ISODateWithMs);
    if (k.startsWith(u"s:"_s))
        return body;
    return QVariant();
}

QCollator greekCollator()
{
    QCollator collator(QLocale(QLocale::Greek, QLocale::Greece));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int compare(const QVariant &a, const QVariant &b, const QCollator &collator)
{
    const ValueClass ca = classOf(a), cb = classOf(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case NullClass:
        return 0;
    case NumberClass: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case DateClass: {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case TextClass:
        break;
    }
    // The case-insensitive collator can call "a" and "A" equal. The exact comparison then decides,
    // so such texts keep a fixed order.
    const int c = collator.compare(a.toString(), b.toString());
    if (c != 0)
        return c;
    return QString::compare(a.toString(), b.toString());   // a stable order for equal-looking texts
}

QString display(const QVariant &value, const QString &pattern)
{
    // Uses the default QLocale, so separators follow whatever locale the application has set.
    return formatValue(value, pattern, QLocale());
}

} // namespace PivotValue

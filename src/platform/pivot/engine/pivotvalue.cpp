#include "platform/pivot/engine/pivotvalue.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

enum ValueClass { NullClass, NumberClass, DateClass, TextClass };

ValueClass classOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return NullClass;
    switch (v.typeId()) {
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
    default:
        return TextClass;
    }
}

QDateTime asDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

// A number in a Delphi-style section: "0,.00" (digits, "," groups thousands,
// "." starts the decimals, "0" a digit always shown, "#" one shown when needed);
// anything else is copied as it stands, so "(-0,.00)" and "#,.##%" work.
QString formatSection(double value, const QString &section)
{
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return section;
    const QString number = section.mid(first, last - first + 1);
    const int point = number.indexOf(u'.');
    const QString intPart = point < 0 ? number : number.left(point);
    const QString fracPart = point < 0 ? QString() : number.mid(point + 1);
    const bool group = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = minFrac + int(fracPart.count(u'#'));

    const QLocale locale;
    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString whole = digits, frac;
    if (const int p = digits.indexOf(u'.'); p >= 0) {
        whole = digits.left(p);
        frac = digits.mid(p + 1);
    }
    while (frac.size() > minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    if (whole == u"0"_s && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (group && whole.size() > 3) {
        const QString sep = locale.groupSeparator();
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, sep);
    }
    QString text = whole;
    if (!frac.isEmpty())
        text += locale.decimalPoint() + frac;
    return section.left(first) + text + section.mid(last + 1);
}

QString formatNumber(double value, const QString &pattern)
{
    const QStringList sections = pattern.split(u';');
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return formatSection(value, sections.at(1));
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return formatSection(value, sections.at(2));
    const QString text = formatSection(value, sections.at(0));
    return value < 0 ? u"-"_s + text : text;
}

// "dd/mm/yyyy hh:nn" in the Delphi letters to Qt's.
QString qtDatePattern(const QString &pattern)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        const QString letters(run, c);
        if (c == u'm')
            out += afterHour ? letters : QString(run, u'M');
        else if (c == u'n')
            out += QString(run, u'm');
        else if (c == u'y' || c == u'd' || c == u'h' || c == u's')
            out += letters;
        else
            out += pattern.mid(i, run);
        if (c == u'h')
            afterHour = true;
        else if (c != u':' && c != u'm')
            afterHour = false;
        i += run;
    }
    return out;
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
    const QString body = k.mid(2);
    if (k.startsWith(u"n:"_s)) {
        bool ok = false;
        const double d = body.toDouble(&ok);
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
    const int c = collator.compare(a.toString(), b.toString());
    if (c != 0)
        return c;
    return QString::compare(a.toString(), b.toString());   // a stable order for equal-looking texts
}

QString display(const QVariant &value, const QString &pattern)
{
    switch (classOf(value)) {
    case NullClass:
        return QString();
    case NumberClass:
        if (value.typeId() == QMetaType::Bool || pattern.isEmpty())
            return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                ? QLocale().toString(value.toDouble(), 'g', 15)
                : value.toString();
        return formatNumber(value.toDouble(), pattern);
    case DateClass:
        if (pattern.isEmpty())
            return value.typeId() == QMetaType::QDate
                ? QLocale().toString(value.toDate(), QLocale::ShortFormat)
                : QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
        return value.typeId() == QMetaType::QDate
            ? value.toDate().toString(qtDatePattern(pattern))
            : value.toDateTime().toString(qtDatePattern(pattern));
    case TextClass:
        break;
    }
    return value.toString();
}

} // namespace PivotValue

/*
 * Turns a report value into the text that is printed for it. ReportFormat::display chooses by the
 * value's type. Numbers go through formatNumber when a pattern is given and through the default
 * locale otherwise. Dates and date-times use their pattern after qtDatePattern translates its
 * letters, times always print as hours and minutes, and anything else goes through
 * QVariant::toString. formatNumber picks one ";"-separated section by sign and size, reads the
 * digit placeholders in it, and rebuilds the number with the locale's group separator and decimal
 * point between the section's literal text.
 */
#include "platform/report/reportformat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Only these six type ids count as numbers. A numeric string, or any other type, falls through
// display to the date checks and then toString, so a number pattern never applies to it.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Sections "positive;negative;zero"; "0" shown digit, "#" optional digit,
// "." decimal point, "," before it groups thousands; other text is copied.
QString formatNumber(double v, const QString &pattern)
{
    // Worked case: with "0,.00;(-0,.00);#,.##" and -1234.5 the section "(-0,.00)" is used, with
    // firstDigit 2, lastDigit 6 and dot 4. That gives intPart "0,", decPart "00", minDec 2, maxDec
    // 2, minInt 1 and grouping on. The digits "1234.50" become 1, group separator, 234, decimal
    // point, 50, wrapped in "(-" and ")".
    const QStringList sections = pattern.split(QLatin1Char(';'));
    QString section = sections.value(0);
    bool negativeSection = false;
    // The negative section is used only when it is non-empty. It then carries its own sign text,
    // so magnitude is made positive and no locale minus sign is added.
    if (v < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        negativeSection = true;
    }
    // The placeholder run spans from the first to the last of the characters 0 # , . anywhere in
    // the section; the text before and after it is kept as a literal prefix and suffix.
    int firstDigit = -1, lastDigit = -1, dot = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',')
            || c == QLatin1Char('.')) {
            if (firstDigit < 0) firstDigit = i;
            lastDigit = i;
            if (c == QLatin1Char('.') && dot < 0) dot = i;
        }
    }
    // A section without placeholders is printed as it stands, whatever the value.
    if (firstDigit < 0)
        return section;
    const QString body = section.mid(firstDigit, lastDigit - firstDigit + 1);
    const QString intPart = dot < 0 ? body : section.mid(firstDigit, dot - firstDigit);
    const QString decPart = dot < 0 ? QString() : section.mid(dot + 1, lastDigit - dot);
    const int minDec = int(decPart.count(QLatin1Char('0')));
    const int maxDec = minDec + int(decPart.count(QLatin1Char('#')));
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const double magnitude = negativeSection ? std::fabs(v) : v;

    // A value that rounds to zero at maxDec places uses the third section. With maxDec 2 the
    // cut-off is 0.005, so 0.001 is shown through "#,.##", which yields "0". The recursion happens
    // once, with 0.0, which never selects a negative section.
    if (sections.size() > 2 && !sections.at(2).isEmpty()
        && std::fabs(v) < 0.5 * std::pow(10.0, -maxDec))
        return formatNumber(0.0, sections.at(2));

    QLocale loc;
    // Rounding happens only here, to maxDec places. The optional '#' decimals are then dropped
    // while they are trailing zeros, down to minDec.
    QString digits = QString::number(std::fabs(magnitude), 'f', maxDec);
    QString ip = digits.section(QLatin1Char('.'), 0, 0);
    QString dp = digits.section(QLatin1Char('.'), 1, 1);
    while (dp.size() > minDec && dp.endsWith(QLatin1Char('0')))
        dp.chop(1);
    // A lone zero integer part is dropped when the pattern has no '0' before the point, so 0.5
    // with "#.##" shows as the decimal point followed by 5.
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (grouping) {
        // A separator goes in every three digits counted from the right, so "1234567" becomes 1,
        // 234, 567 with the locale's separator between the groups.
        for (int i = int(ip.size()) - 3; i > 0; i -= 3)
            ip.insert(i, loc.groupSeparator());
    }
    QString number = ip;
    if (!dp.isEmpty())
        number += loc.decimalPoint() + dp;
    // When every optional digit was zero nothing is left, so a bare 0 is printed instead.
    if (number.isEmpty())
        number = QStringLiteral("0");
    // Without a negative section, the locale's minus sign goes directly before the digits, inside
    // any literal prefix.
    if (!negativeSection && magnitude < 0)
        number.prepend(loc.negativeSign());
    return section.left(firstDigit) + number + section.mid(lastDigit + 1);
}

// Day, month and year letters as the settings write them: "dd/mm/yyyy", "nn" for minutes.
QString qtDatePattern(const QString &pattern)
{
    // Only lower-case m and n are rewritten: "dd/mm/yyyy nn" becomes "dd/MM/yyyy mm". Every other
    // character, including an upper-case M, reaches QDate::toString unchanged.
    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('m')) out += QLatin1Char('M');
        else if (c == QLatin1Char('n')) out += QLatin1Char('m');
        else out += c;
    }
    return out;
}

} // namespace

namespace ReportFormat {

QString display(const QVariant &value, const QString &pattern)
{
    if (!value.isValid() || value.isNull())
        return {};
    QLocale loc;
    if (isNumber(value)) {
        if (!pattern.isEmpty())
            return formatNumber(value.toDouble(), pattern);
        // Without a pattern, a floating value gets the shortest digits that read back as the same
        // double, in the default locale. Integer types use QString::number, which applies no
        // locale.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return loc.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        return QString::number(value.toLongLong());
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy") : qtDatePattern(pattern));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm")
                                                             : qtDatePattern(pattern));
    // Times ignore the pattern.
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    return value.toString();
}

} // namespace ReportFormat

/*
 * Parses a pattern once into up to three sections, then formats numbers with them. The constructor
 * splits on ";" and parses each section into a prefix and a suffix, digit counts and grouping.
 * format picks a section by sign. A value that rounds to zero goes to the zero section. Without a
 * negative section, the positive section is used with a leading "-".
 */
#include "platform/format/numberpattern.h"

#include <QStringList>
#include <cmath>

namespace {

// Splits on ";" outside quoted text.
QStringList splitSections(const QString &pattern)
{
    // The list starts with one empty section, so an empty pattern still gives one section. Quote
    // marks are kept here and removed later by unquote.
    QStringList sections(1);
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            // The ";" itself belongs to no section.
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

QString unquote(const QString &text)
{
    QString out;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            out.append(c);
        }
    }
    return out;
}

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// A separator goes before each digit with a multiple of 3 digits after it. "1234567" becomes
// "1.234.567" with a '.' separator.
QString groupDigits(const QString &digits, const QString &separator)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

} // namespace

NumberPattern::NumberPattern(const QString &pattern)
    : m_pattern(pattern)
{
    const QStringList sections = splitSections(pattern);
    m_positive = parseSection(sections.value(0));
    // The positive section is always present, so even an empty pattern formats.
    m_positive.present = true;
    // Missing or empty negative and zero sections stay absent, and format falls back for them.
    if (sections.size() > 1)
        m_negative = parseSection(sections.at(1));
    if (sections.size() > 2)
        m_zero = parseSection(sections.at(2));
}

NumberPattern::Section NumberPattern::parseSection(const QString &text)
{
    Section s;
    if (text.isEmpty())
        return s;
    s.present = true;

    // The number part runs from the first digit placeholder (or a decimal
    // point directly before one) to the last digit placeholder, outside quotes.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        const bool startsNumber = isDigitPlaceholder(c)
            || (c == u'.' && i + 1 < text.size() && isDigitPlaceholder(text.at(i + 1)));
        if (first < 0 && startsNumber)
            first = i;
        if (isDigitPlaceholder(c))
            last = i;
    }
    // A section with no digit placeholder is all literal text. For example, a zero section of "-"
    // shows just "-".
    if (first < 0) {
        s.prefix = unquote(text);
        return s;
    }
    s.prefix = unquote(text.left(first));
    s.suffix = unquote(text.mid(last + 1));

    const QString number = text.mid(first, last - first + 1);
    const int point = number.indexOf(u'.');
    const QString integerPart = point < 0 ? number : number.left(point);
    const QString fractionPart = point < 0 ? QString() : number.mid(point + 1);
    // A "," anywhere before the decimal point turns grouping on. Its position does not matter.
    s.grouping = integerPart.contains(u',');
    s.minIntegerDigits = int(integerPart.count(u'0'));
    // maxDecimals counts every placeholder after the point. minDecimals is the count up to the
    // last '0'. ".0#" gives max 2 and min 1, and ".#0" gives max 2 and min 2.
    for (int i = 0; i < fractionPart.size(); ++i) {
        const QChar c = fractionPart.at(i);
        if (isDigitPlaceholder(c))
            ++s.maxDecimals;
        if (c == u'0')
            s.minDecimals = s.maxDecimals;
    }
    return s;
}

bool NumberPattern::roundsToZero(const Section &section, double magnitude)
{
    // The value is rounded to the section's decimals. 0.004 under ".00" gives "0.00", which counts
    // as zero.
    const QString digits = QString::number(magnitude, 'f', section.maxDecimals);
    for (const QChar c : digits) {
        if (c.isDigit() && c != u'0')
            return false;
    }
    return true;
}

QString NumberPattern::formatSection(const Section &section, double magnitude, const QLocale &locale)
{
    const QString fixed = QString::number(magnitude, 'f', section.maxDecimals);
    const int point = int(fixed.indexOf(u'.'));
    QString integerDigits = point < 0 ? fixed : fixed.left(point);
    QString fractionDigits = point < 0 ? QString() : fixed.mid(point + 1);

    // Trailing zeros are trimmed down to minDecimals. With "0.0#", 3.1 is fixed as "3.10" and
    // shows as "3,1".
    while (fractionDigits.size() > section.minDecimals && fractionDigits.endsWith(u'0'))
        fractionDigits.chop(1);

    while (integerDigits.size() > 1 && integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    // With no '0' before the point, a zero integer part is dropped. 0.5 under "#.##" shows as ",5"
    // under Greek.
    if (integerDigits == u"0" && section.minIntegerDigits == 0)
        integerDigits.clear();
    while (integerDigits.size() < section.minIntegerDigits)
        integerDigits.prepend(u'0');

    QString out = section.prefix;
    out += section.grouping ? groupDigits(integerDigits, locale.groupSeparator()) : integerDigits;
    if (!fractionDigits.isEmpty())
        out += locale.decimalPoint() + fractionDigits;
    out += section.suffix;
    return out;
}

QString NumberPattern::format(double value, const QLocale &locale) const
{
    // Infinities and NaN skip the pattern and show in the locale's own form.
    if (!std::isfinite(value))
        return locale.toString(value);

    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    const Section &chosen = (negative && m_negative.present) ? m_negative : m_positive;

    // The rounding test uses the decimals of the chosen section. When it passes, no minus sign is
    // added, so -0.001 under "0.00" shows "0,00".
    if (roundsToZero(chosen, magnitude)) {
        if (m_zero.present)
            return formatSection(m_zero, 0.0, locale);
        return formatSection(m_positive, 0.0, locale);
    }
    if (negative && !m_negative.present)
        return u'-' + formatSection(m_positive, magnitude, locale);
    // A negative section adds no minus sign of its own. -5 under "0.00;(0.00)" shows "(5,00)".
    return formatSection(chosen, magnitude, locale);
}

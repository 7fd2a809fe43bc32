#pragma once
#include <QLocale>
#include <QString>

// A number display pattern of up to three sections separated by ";" (positive,
// negative, zero), such as "0,.00;(-0,.00);#,.##" or "#,.##%".
//   "0"  a digit that is always shown        "#"  a digit shown only when significant
//   "."  the decimal point                   ","  anywhere before it: group thousands
// Anything else, and text in quotes, is shown as it stands. The value is never
// scaled (23 with "#%" shows as 23%). Decimal and grouping signs are the locale's.
class NumberPattern {
public:
    explicit NumberPattern(const QString &pattern);

    QString format(double value, const QLocale &locale) const;
    QString pattern() const { return m_pattern; }

private:
    struct Section {
        bool present = false;     // an empty section falls back to the positive one
        QString prefix;
        QString suffix;
        bool grouping = false;
        int minIntegerDigits = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
    };
    static Section parseSection(const QString &text);
    static QString formatSection(const Section &section, double magnitude, const QLocale &locale);
    static bool roundsToZero(const Section &section, double magnitude);

    QString m_pattern;
    Section m_positive;
    Section m_negative;
    Section m_zero;
};

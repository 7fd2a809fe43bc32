/*
 * Computes and formats the summaries of a grid column, and converts summary kinds to and from
 * their stored names. compute() uses compareValues() for Min and Max, so those follow the grid's
 * sort order. format() turns a result into text through formatValue().
 */
#include "platform/grid/summary.h"

#include "platform/format/displayformat.h"

#include <QDateTime>
#include <QLocale>

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    // Bool counts as a number, so true and false sum and compare as 1 and 0.
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace

int Summary::compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int at = a.typeId(), bt = b.typeId();
    if ((at == QMetaType::QDate || at == QMetaType::QDateTime)
        && (bt == QMetaType::QDate || bt == QMetaType::QDateTime)) {
        // A date compares as its start of day, so it equals a datetime at midnight of that day and
        // is less than any later time.
        const QDateTime x = at == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
        const QDateTime y = bt == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Anything else, including a number against a text, compares as case-folded text. The exact
    // compare breaks ties of the locale order, so distinct folded texts never compare equal.
    const QString x = a.toString().toCaseFolded(), y = b.toString().toCaseFolded();
    const int c = QString::localeAwareCompare(x, y);
    return c != 0 ? c : QString::compare(x, y);
}

QVariant Summary::compute(SummaryKind kind, const QList<QVariant> &values)
{
    if (kind == SummaryKind::None)
        return {};
    // Count takes every value, nulls included: {1, null, 3} counts 3.
    if (kind == SummaryKind::Count)
        return qlonglong(values.size());
    QVariant best;
    double sum = 0;
    int n = 0;
    for (const QVariant &v : values) {
        if (isNull(v))
            continue;
        switch (kind) {
        case SummaryKind::Sum:
        case SummaryKind::Average:
            // Values that are not numbers are skipped: {2, "x", 4} sums to 6 and averages 3 over
            // two values.
            if (isNumber(v)) {
                sum += v.toDouble();
                ++n;
            }
            break;
        case SummaryKind::Min:
            // A strict comparison keeps the first of equal values.
            if (!best.isValid() || compareValues(v, best) < 0)
                best = v;
            break;
        case SummaryKind::Max:
            if (!best.isValid() || compareValues(v, best) > 0)
                best = v;
            break;
        default:
            break;
        }
    }
    if (kind == SummaryKind::Sum)
        return n ? QVariant(sum) : QVariant();
    if (kind == SummaryKind::Average)
        return n ? QVariant(sum / n) : QVariant();
    return best;
}

QString Summary::format(SummaryKind kind, const QVariant &value, const QString &summaryFormat,
                        const QString &columnFormat)
{
    if (kind == SummaryKind::None || isNull(value))
        return QString();
    // Count ignores both patterns and shows a whole number with the locale's digit grouping.
    if (kind == SummaryKind::Count)
        return QLocale().toString(value.toLongLong());
    // The summary's pattern wins over the column's, and the default locale is used.
    const QString pattern = !summaryFormat.isEmpty() ? summaryFormat : columnFormat;
    return formatValue(value, pattern, QLocale());
}

QString Summary::kindName(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Sum: return QStringLiteral("Sum");
    case SummaryKind::Count: return QStringLiteral("Count");
    case SummaryKind::Average: return QStringLiteral("Average");
    case SummaryKind::Min: return QStringLiteral("Min");
    case SummaryKind::Max: return QStringLiteral("Max");
    // None, like any value outside the enum, falls through to "None".
    case SummaryKind::None: break;
    }
    return QStringLiteral("None");
}

SummaryKind Summary::kindFromName(const QString &name)
{
    // Matching ignores case, so "sum" reads as Sum; "None" and any unknown name give
    // SummaryKind::None.
    for (SummaryKind k : { SummaryKind::Sum, SummaryKind::Count, SummaryKind::Average,
                           SummaryKind::Min, SummaryKind::Max })
        if (name.compare(kindName(k), Qt::CaseInsensitive) == 0)
            return k;
    return SummaryKind::None;
}

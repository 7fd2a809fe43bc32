#pragma once
// Footer and group-footer summaries of a column: what is computed and how
// it is shown.

#include <QList>
#include <QString>
#include <QVariant>

enum class SummaryKind { None, Sum, Count, Average, Min, Max };

struct SummaryRule {
    SummaryKind kind = SummaryKind::None;
    QString format;                   // display pattern; empty = the column's own
    bool operator==(const SummaryRule &) const = default;
};

namespace Summary {

// Compares two raw values the way the grid sorts: nulls first, numbers as
// numbers, dates as dates, texts without regard to case.
int compareValues(const QVariant &a, const QVariant &b);

// The summary of a column's raw values. Count is the number of records; the
// others skip nulls and give a null when no value is left.
QVariant compute(SummaryKind kind, const QList<QVariant> &values);

// The summary as shown: count as a whole number, the others with the
// summary's own pattern, else the column's pattern, else the locale's form.
QString format(SummaryKind kind, const QVariant &value, const QString &summaryFormat,
               const QString &columnFormat);

// "Sum", "Count", "Average", "Min", "Max", "None" (as layout files store them).
QString kindName(SummaryKind kind);
SummaryKind kindFromName(const QString &name);

} // namespace Summary

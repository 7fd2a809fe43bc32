#pragma once
// Raw values as the pivot table groups, orders, keys and shows them.

#include <QString>
#include <QVariant>

class QCollator;

namespace PivotValue {

// A stable text naming a value, equal for values that group together (3 and
// 3.0 alike) and distinct for a null and an empty text or a zero. Used to
// remember filtered and collapsed values across recomputes and in layout files.
QString key(const QVariant &value);
// The value back from its key (what a layout file stores).
QVariant fromKey(const QString &key);

// Orders raw values: nulls first, then numbers, dates and texts; texts by the
// Greek collation without regard to case.
int compare(const QVariant &a, const QVariant &b, const QCollator &collator);
QCollator greekCollator();

bool isNumber(const QVariant &value);

// The value as shown with a field's display format ("0,.00;(-0,.00);#,.##",
// "dd/mm/yyyy") in the default locale; a null shows empty.
QString display(const QVariant &value, const QString &pattern);

} // namespace PivotValue

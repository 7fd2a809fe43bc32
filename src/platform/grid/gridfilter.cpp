/*
 * Tests one filter condition against a record's raw value and shown text, and maps operators to
 * and from their names. Contains and the null tests are settled first. Other operators compare
 * through Summary::compareValues after the condition's value has been converted to the record's
 * kind of value.
 */
#include "platform/grid/gridfilter.h"
#include "platform/grid/summary.h"

#include <QDateTime>

namespace {

// The condition's value as the same kind of value as the record's, so that
// a filter read back from a file as text still compares numbers as numbers.
QVariant alike(const QVariant &value, const QVariant &raw)
{
    // Only string values are converted. Values that already have a type are compared as they are.
    if (value.typeId() != QMetaType::QString)
        return value;
    switch (raw.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Float: {
        bool ok = false;
        // The text is read with the C-locale notation, so "12.5" works and "12,5" stays text.
        const double d = value.toString().toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    case QMetaType::QDate: {
        const QDate d = QDate::fromString(value.toString(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : value;
    }
    case QMetaType::QDateTime: {
        const QDateTime d = QDateTime::fromString(value.toString(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : value;
    }
    default:
        return value;
    }
}

} // namespace

bool FilterCondition::matches(const QVariant &raw, const QString &shown) const
{
    const bool isNull = !raw.isValid() || raw.isNull();
    switch (op) {
    case IsNull: return isNull;
    case IsNotNull: return !isNull;
    // Contains uses the shown text, not the raw value, and ignores case.
    case Contains: return shown.contains(value.toString(), Qt::CaseInsensitive);
    default: break;
    }
    // A null record meets only NotEqual.
    if (isNull)
        return op == NotEqual;
    const int c = Summary::compareValues(raw, alike(value, raw));
    switch (op) {
    case Equal: return c == 0;
    case NotEqual: return c != 0;
    case Less: return c < 0;
    case LessOrEqual: return c <= 0;
    case Greater: return c > 0;
    case GreaterOrEqual: return c >= 0;
    default: return false;
    }
}

// Names are listed in the order of Op, so an Op value is an index into this list.
static const char *const OpNames[] = { "=", "<>", "<", "<=", ">", ">=", "like", "null", "notnull" };

QString FilterCondition::opName(Op op)
{
    return QString::fromLatin1(OpNames[op]);
}

bool FilterCondition::opFromName(const QString &name, Op *op)
{
    // Names match case-insensitively, so "LIKE" gives Contains. An unknown name leaves *op
    // unchanged.
    for (int i = 0; i <= IsNotNull; ++i) {
        if (name.compare(QLatin1String(OpNames[i]), Qt::CaseInsensitive) == 0) {
            *op = Op(i);
            return true;
        }
    }
    return false;
}

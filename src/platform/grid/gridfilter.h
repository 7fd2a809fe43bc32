#pragma once
// A view's filter: conditions on columns, all of which a record must meet.

#include <QList>
#include <QString>
#include <QVariant>

struct FilterCondition {
    enum Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains, IsNull, IsNotNull };
    QString field;        // column name
    Op op = Equal;
    QVariant value;       // compared with the raw value (Contains: with the shown text)

    bool operator==(const FilterCondition &) const = default;

    // Whether a record with this raw value and shown text meets the condition.
    bool matches(const QVariant &raw, const QString &shown) const;

    static QString opName(Op op);          // "=", "<>", "<", "<=", ">", ">=", "like", "null", "notnull"
    static bool opFromName(const QString &name, Op *op);
};

using GridFilter = QList<FilterCondition>;

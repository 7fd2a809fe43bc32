#pragma once
// The arrangement of a pivot table's fields, kept apart from its data: which
// area each field is in and where, how a data field is summarised and shown,
// which values are filtered out and which groups are collapsed.

#include <QList>
#include <QSet>
#include <QString>

class PivotSource;

enum class PivotArea { Hidden, Filter, Row, Column, Data };
enum class PivotSummary { Sum, Count, Average, Min, Max };

// A filter holds an explicit list. An exclude list hides the values in it and
// shows values that appear later; an include list shows only the values in it,
// so values that appear later stay hidden.
struct PivotValueFilter {
    enum Mode { Exclude, Include };
    Mode mode = Exclude;
    QSet<QString> keys;   // PivotValue::key of each listed value

    bool isActive() const { return mode == Include || !keys.isEmpty(); }
    bool accepts(const QString &key) const { return keys.contains(key) == (mode == Include); }
    bool operator==(const PivotValueFilter &) const = default;
};

struct PivotFieldLayout {
    QString name;
    QString caption;
    PivotArea area = PivotArea::Hidden;
    int areaIndex = 0;
    PivotSummary summary = PivotSummary::Sum;
    QString displayFormat;          // empty: the source column's format
    bool descending = false;
    PivotValueFilter filter;
    bool expanded = true;           // groups of this field start expanded
    QSet<QString> toggledValues;    // values whose group differs from `expanded`
    int width = 0;                  // the column width shown, 0 = default

    bool isValueExpanded(const QString &key) const { return expanded != toggledValues.contains(key); }
    bool operator==(const PivotFieldLayout &) const = default;
};

struct PivotLayout {
    QList<PivotFieldLayout> fields;
    bool showRowGrandTotals = true;
    bool showColumnGrandTotals = true;
    bool showRowTotals = true;      // group totals of outer row fields
    bool showColumnTotals = true;   // group totals of outer column fields

    int indexOf(const QString &name) const;           // without regard to case
    PivotFieldLayout *field(const QString &name);
    const PivotFieldLayout *field(const QString &name) const;
    QList<int> fieldsIn(PivotArea area) const;        // indexes, in area order

    // Puts the field at position (clamped; -1 = at the end) of area and renumbers both areas.
    void moveField(const QString &name, PivotArea area, int position = -1);
    // Area indexes made 0..n-1 in each area, keeping their order.
    void normalize();
    // Adds a hidden field for every source column the layout lacks and takes
    // captions from the source; fields the source lacks are kept.
    void syncWithSource(const PivotSource &source);

    void expandAll(const QString &name);
    void collapseAll(const QString &name);
    void setValueExpanded(const QString &name, const QString &key, bool expanded);

    bool operator==(const PivotLayout &) const = default;
};

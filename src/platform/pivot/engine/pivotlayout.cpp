/*
 * Edits a PivotLayout in place: fields are found by name without regard to case, and the order
 * within an area lives in each field's areaIndex, which fieldsIn sorts by and normalize renumbers
 * to 0..n-1 per area. moveField renumbers after every move, and syncWithSource appends new fields
 * after the hidden ones. The expand helpers keep toggledValues as the set of values whose state
 * differs from the field's default.
 */
#include "platform/pivot/engine/pivotlayout.h"

#include "platform/pivot/engine/pivotsource.h"

#include <algorithm>

int PivotLayout::indexOf(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

PivotFieldLayout *PivotLayout::field(const QString &name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &fields[i];
}

const PivotFieldLayout *PivotLayout::field(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &fields.at(i);
}

QList<int> PivotLayout::fieldsIn(PivotArea area) const
{
    QList<int> list;
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).area == area)
            list.append(i);
    // A stable sort keeps fields sharing an areaIndex in the order they hold in fields.
    std::stable_sort(list.begin(), list.end(), [this](int a, int b) {
        return fields.at(a).areaIndex < fields.at(b).areaIndex;
    });
    return list;
}

void PivotLayout::normalize()
{
    for (PivotArea area : {PivotArea::Hidden, PivotArea::Filter, PivotArea::Row, PivotArea::Column, PivotArea::Data}) {
        const QList<int> list = fieldsIn(area);
        for (int i = 0; i < list.size(); ++i)
            fields[list.at(i)].areaIndex = i;
    }
}

void PivotLayout::moveField(const QString &name, PivotArea area, int position)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    // Normalizing first makes target's positions match areaIndex; removing the field before
    // inserting keeps a move within its own area from counting it twice. Example: area A,B,C, move
    // B to 0: target A,C becomes B,A,C.
    normalize();
    QList<int> target = fieldsIn(area);
    target.removeAll(index);
    if (position < 0 || position > target.size())
        position = int(target.size());
    target.insert(position, index);
    fields[index].area = area;
    for (int i = 0; i < target.size(); ++i)
        fields[target.at(i)].areaIndex = i;
    // Closes the gap the field left in its old area.
    normalize();
}

void PivotLayout::syncWithSource(const PivotSource &source)
{
    for (int c = 0; c < source.columnCount(); ++c) {
        const PivotColumn &column = source.column(c);
        PivotFieldLayout *f = field(column.name);
        if (!f) {
            PivotFieldLayout added;
            added.name = column.name;
            // New fields go after the existing hidden ones; the pointer is taken after append,
            // since append can move the list's storage.
            added.areaIndex = int(fieldsIn(PivotArea::Hidden).size());
            fields.append(added);
            f = &fields.last();
        }
        f->caption = column.caption;
    }
}

void PivotLayout::expandAll(const QString &name)
{
    if (PivotFieldLayout *f = field(name)) {
        f->expanded = true;
        f->toggledValues.clear();
    }
}

void PivotLayout::collapseAll(const QString &name)
{
    if (PivotFieldLayout *f = field(name)) {
        f->expanded = false;
        f->toggledValues.clear();
    }
}

void PivotLayout::setValueExpanded(const QString &name, const QString &key, bool expanded)
{
    PivotFieldLayout *f = field(name);
    if (!f)
        return;
    // A key is listed only while its state differs from the field default, so setting a value back
    // to the default removes it.
    if (expanded == f->expanded)
        f->toggledValues.remove(key);
    else
        f->toggledValues.insert(key);
}

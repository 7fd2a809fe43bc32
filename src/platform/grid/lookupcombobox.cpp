/*
 * Builds the drop-down editor for a lookup column. A tree view replaces the combo box's list so
 * that several fields of each lookup record show side by side, while the closed box shows the
 * display field. key() and setKey() turn the current row into a record key and back through the
 * shared LookupResolver.
 */
#include "platform/grid/lookupcombobox.h"

#include "platform/grid/lookupresolver.h"

#include <QHeaderView>
#include <QTreeView>

LookupComboBox::LookupComboBox(const LookupResolver *resolver, QWidget *parent)
    : QComboBox(parent), m_resolver(resolver)
{
    const GridLookup &lookup = resolver->lookup();
    auto *list = new QTreeView(this);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    setView(list); // before the model, so that the list shows every column
    setModel(lookup.model);
    // A missing display field makes column() return -1, so the box falls back to column 0.
    setModelColumn(std::max(0, resolver->column(lookup.displayField)));
    const QStringList shown = lookup.listFields.isEmpty() ? QStringList{ lookup.displayField } : lookup.listFields;
    int visual = 0;
    for (int c = 0; c < lookup.model->columnCount(); ++c)
        list->setColumnHidden(c, true);
    for (const QString &field : shown) {
        const int c = resolver->column(field);
        if (c < 0)
            continue;
        list->setColumnHidden(c, false);
        // Each shown field's section moves to the next visual slot, so columns appear in
        // listFields order; with {Name, Code}, Name comes first even when Code precedes it in the
        // model.
        list->header()->moveSection(list->header()->visualIndex(c), visual++);
    }
    list->header()->setVisible(shown.size() > 1);
    list->header()->setStretchLastSection(true);
    list->setMinimumWidth(std::max(200, 140 * int(shown.size())));
}

QVariant LookupComboBox::key() const
{
    return m_resolver->keyAt(currentIndex());
}

void LookupComboBox::setKey(const QVariant &key)
{
    // A null or unknown key gives row -1, which leaves the box with no current item.
    setCurrentIndex(m_resolver->rowOfKey(key));
}

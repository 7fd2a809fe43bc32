#pragma once
// The dialog in which the user sets a view's filter: conditions on columns
// (a column, a comparison, a value typed as the grid shows it), all of which
// a record must meet.

#include "platform/grid/gridfilter.h"

#include <QDialog>

class GridTableView;
class QTableWidget;

class GridFilterDialog : public QDialog {
    Q_OBJECT
public:
    GridFilterDialog(GridTableView *view, QWidget *parent = nullptr);

    void setFilter(const GridFilter &filter);
    // The conditions as typed; a value that is not of its column's kind is
    // refused (false, with *error naming it).
    bool filter(GridFilter *out, QString *error) const;
    void addCondition(const FilterCondition &condition = {});
    QTableWidget *table() const { return m_table; }

    // A condition in words, as the filter bar shows it ("Ποσό >= 9").
    static QString describe(const GridTableView &view, const GridFilter &filter);
    static QString opLabel(FilterCondition::Op op);

private:
    GridTableView *m_view;
    QTableWidget *m_table;
};

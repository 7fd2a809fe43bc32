/*
 * Helpers give a selection dialog's grid a read-only level tied to a dataset's current row. They
 * also limit and order the visible columns and make a double click confirm the dialog.
 * addReadOnlyLevel calls showColumns on every call, so asking again for an existing level still
 * applies the given column list.
 */
#include "projects/selectionviews.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"

#include <QDialog>

namespace SelectionViews {

GridTableView *addReadOnlyLevel(DataGrid *grid, const QString &levelName, Dataset *dataset,
                                const QStringList &columns, QObject *owner)
{
    GridTableView *view = grid->level(levelName);
    // An existing level is reused as it is; only a new one gets the model, the read-only flags and
    // a navigation binding, so a second call adds neither a second level nor a second binding.
    if (!view) {
        view = grid->addLevel(levelName, QString(), DatasetModel::of(dataset));
        view->setReadOnly(true);
        view->setDeletingAllowed(false);
        view->bindNavigation(new DatasetNavigation(dataset, owner));
    }
    showColumns(view, columns);
    return view;
}

void showColumns(GridTableView *view, const QStringList &columns)
{
    for (int c = 0; c < view->columnCount(); ++c)
        view->setColumnVisible(c, columns.contains(view->column(c).name, Qt::CaseInsensitive));
    // Named columns come first in the order given, and names the view lacks are skipped; the rest
    // keep their own order after them. For example, columns A,B,C with the list {C,X,A} give the
    // order C,A,B.
    QList<int> order;
    for (const QString &name : columns)
        if (view->columnIndex(name) >= 0)
            order << view->columnIndex(name);
    for (int c = 0; c < view->columnCount(); ++c)
        if (!order.contains(c))
            order << c;
    view->setColumnOrder(order);
}

void confirmOnDoubleClick(GridTableView *view, QDialog *dialog)
{
    QObject::connect(view->treeView(), &QAbstractItemView::doubleClicked, dialog, [view, dialog] {
        // A group row has no source row (negative index), so a double click on it is ignored
        // unless the list is empty.
        if (view->currentSourceRow() >= 0 || view->model()->rowCount() == 0)
            dialog->accept();
    });
}

} // namespace SelectionViews

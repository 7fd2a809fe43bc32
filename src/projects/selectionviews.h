#pragma once
// Grid levels of the selection dialogs: read-only, bound to a dataset's
// current row, showing just the named columns.

#include <QStringList>

class DataGrid;
class Dataset;
class GridTableView;
class QDialog;
class QObject;

namespace SelectionViews {

GridTableView *addReadOnlyLevel(DataGrid *grid, const QString &levelName, Dataset *dataset,
                                const QStringList &columns, QObject *owner);
// Shows just the named columns (matched without regard to case), in that order.
void showColumns(GridTableView *view, const QStringList &columns);
// A double click on a record (not on a group row) confirms the dialog; so does
// one on an empty list.
void confirmOnDoubleClick(GridTableView *view, QDialog *dialog);

} // namespace SelectionViews

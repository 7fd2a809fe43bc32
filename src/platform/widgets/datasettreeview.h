#pragma once
#include <QSet>
#include <QTreeView>

class CachedDataset;
class Dataset;
class DatasetTreeModel;
class QAction;
class QSortFilterProxyModel;

// A tree view bound to a dataset: one visible column (the display field),
// siblings sorted ascending in Greek collation (case ignored), the structure
// taken from a key and a parent field (see DatasetTreeModel for how odd data is
// shown).
//
// The focused node and the dataset's current row follow each other both ways.
// Every node is expanded when the rows are read anew, except those the user
// collapsed. In-place edits are posted to the dataset at once; the delete
// command (off unless enabled) removes the focused node's row from the dataset
// after a question, leaving its children, now without a parent, at the top.
class DatasetTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit DatasetTreeView(QWidget *parent = nullptr);

    void bind(Dataset *dataset, const QString &keyField, const QString &parentField,
              const QString &displayField);
    Dataset *dataset() const;
    DatasetTreeModel *treeModel() const { return m_tree; }
    QSortFilterProxyModel *sortModel() const { return m_sort; }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // The delete command, in the view's actions (Delete key) when enabled.
    void setDeleteEnabled(bool enabled);
    QAction *deleteAction() const { return m_deleteAction; }
    // Asks, then removes the focused node's row; false when nothing was removed.
    bool deleteFocusedNode();

    // Expands every node, forgetting what the user collapsed.
    void expandEverything();

    // The dataset row of the focused node, -1 when none.
    int focusedRow() const;
    // Focuses the node of a dataset row (the dataset's current row follows).
    void focusRow(int datasetRow);
    // Dataset rows of the nodes as the view shows them, depth first.
    QList<int> rowsInViewOrder() const;

Q_SIGNALS:
    // A node was double clicked (in a read-only tree) or Enter was pressed on it.
    void rowActivated(int datasetRow);
    // An in-place edit was posted to the dataset.
    void editPosted(int datasetRow);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void focusCurrentRow();
    void restoreExpansion();
    QString keyOf(const QModelIndex &viewIndex) const;
    void updateEditTriggers();

    DatasetTreeModel *m_tree = nullptr;
    QSortFilterProxyModel *m_sort = nullptr;
    QAction *m_deleteAction = nullptr;
    QSet<QString> m_collapsedKeys;
    bool m_readOnly = false;
    bool m_syncing = false;
    bool m_resetting = false;
};

/*
 * Shows a dataset as a sorted tree and keeps the focused node and the dataset's current row in
 * step. bind() builds a DatasetTreeModel over the dataset and puts a collating sort proxy in front
 * of it, so every view index passes through m_sort to the tree model and then to a dataset row.
 * Two flags guard the two-way sync: m_syncing is raised while one side moves the other, and
 * m_resetting while the models reset or expansion is set by code. Nodes the user collapses are
 * remembered by key in m_collapsedKeys and reapplied after each reset.
 */
#include "platform/widgets/datasettreeview.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/widgets/datasettreemodel.h"
#include "platform/widgets/prompter.h"

#include <QAction>
#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSortFilterProxyModel>

#include <functional>

namespace {

// Siblings in Greek alphabetical order, capitals and small letters alike.
class CollatedSortModel : public QSortFilterProxyModel {
public:
    explicit CollatedSortModel(QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_collator(QLocale(QLocale::Greek, QLocale::Greece))
    {
        // With case ignored, a capital and a small form of the same name compare equal and fall to
        // the id tie-break below.
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    // The proxy sorts the children of each parent separately, so this only ever compares siblings.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const int order = m_collator.compare(left.data(Qt::DisplayRole).toString(),
                                             right.data(Qt::DisplayRole).toString());
        if (order != 0)
            return order < 0;
        return left.internalId() < right.internalId();   // equal texts keep the dataset's order
    }

private:
    QCollator m_collator;
};

} // namespace

DatasetTreeView::DatasetTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Header clicks are off, so the collated order set in bind() is the only sort.
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(true);

    // The action starts disabled and outside the view's action list, so the Delete key does
    // nothing until setDeleteEnabled(true).
    m_deleteAction = new QAction(QStringLiteral("Διαγραφή"), this);
    m_deleteAction->setShortcut(QKeySequence::Delete);
    m_deleteAction->setShortcutContext(Qt::WidgetShortcut);   // not while a node is being edited
    connect(m_deleteAction, &QAction::triggered, this, [this] { deleteFocusedNode(); });
    m_deleteAction->setEnabled(false);

    // Only the user's collapses and expands are recorded, by node key; while m_resetting is set
    // the change comes from code and is ignored.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &i) {
        if (!m_resetting)
            m_collapsedKeys.insert(keyOf(i));
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &i) {
        if (!m_resetting)
            m_collapsedKeys.remove(keyOf(i));
    });
    // In an editable tree a double click starts editing instead, and no signal is sent.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (m_readOnly && i.isValid())
            Q_EMIT rowActivated(m_tree->rowOf(m_sort->mapToSource(i)));
    });
    updateEditTriggers();
}

void DatasetTreeView::bind(Dataset *dataset, const QString &keyField, const QString &parentField,
                           const QString &displayField)
{
    // Rebinding discards the earlier models; m_collapsedKeys is kept, so keys collapsed under an
    // earlier binding still apply.
    delete m_sort;
    delete m_tree;
    m_tree = new DatasetTreeModel(dataset, keyField, parentField, displayField, this);
    m_tree->setReadOnly(m_readOnly);
    m_sort = new CollatedSortModel(this);
    // Dynamic sorting re-sorts siblings when a display text changes, for example after an in-place
    // edit.
    m_sort->setDynamicSortFilter(true);
    m_sort->setSourceModel(m_tree);
    m_sort->sort(0, Qt::AscendingOrder);
    // setModel() gives the view a new selection model, so the currentChanged connection below has
    // to be made after this call.
    setModel(m_sort);

    connect(m_tree, &DatasetTreeModel::editPosted, this, &DatasetTreeView::editPosted);
    connect(m_tree, &DatasetTreeModel::editRejected, this, [this](const QString &message) {
        Prompter::warn(this, QStringLiteral("Προσοχή"), message);
    });
    // Connected after the view's own handlers, so the view is already reset.
    connect(m_sort, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_resetting = true; });
    // Expansion is restored while m_resetting is still true, so the expand handlers don't record
    // it, and then the focus goes back to the dataset's current row.
    connect(m_sort, &QAbstractItemModel::modelReset, this, [this] {
        restoreExpansion();
        m_resetting = false;
        focusCurrentRow();
    });
    // m_syncing is raised around moveTo() so that the dataset's currentRowChanged, handled below,
    // does not refocus the view in turn.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || m_resetting || !current.isValid())
            return;
        const int row = m_tree->rowOf(m_sort->mapToSource(current));
        Dataset *ds = this->dataset();
        if (ds && row >= 0 && ds->currentRow() != row) {
            m_syncing = true;
            ds->moveTo(row);
            m_syncing = false;
        }
    });
    // A current row changed anywhere else refocuses its node.
    connect(dataset, &Dataset::currentRowChanged, this, [this] {
        if (!m_syncing && !m_resetting)
            focusCurrentRow();
    });
    restoreExpansion();
    focusCurrentRow();
}

Dataset *DatasetTreeView::dataset() const
{
    return m_tree ? m_tree->dataset() : nullptr;
}

// The flag is kept in the view as well, so a later bind() creates its model with the same setting.
void DatasetTreeView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_tree)
        m_tree->setReadOnly(readOnly);
    updateEditTriggers();
}

void DatasetTreeView::updateEditTriggers()
{
    setEditTriggers(m_readOnly ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::SelectedClicked);
}

void DatasetTreeView::setDeleteEnabled(bool enabled)
{
    m_deleteAction->setEnabled(enabled);
    // Because of its widget shortcut context, the action fires only while it is in this view's
    // action list, so adding and removing it switches the Delete key.
    if (enabled)
        addAction(m_deleteAction);
    else
        removeAction(m_deleteAction);
}

bool DatasetTreeView::deleteFocusedNode()
{
    // Only a CachedDataset can remove rows. Any other dataset, a read-only one, a disabled command
    // or no focused node returns false without asking.
    auto *cached = qobject_cast<CachedDataset *>(dataset());
    const int row = focusedRow();
    if (!cached || cached->isReadOnly() || !m_deleteAction->isEnabled() || row < 0)
        return false;
    const QString text = m_sort->mapFromSource(m_tree->indexOfRow(row)).data(Qt::DisplayRole).toString();
    if (Prompter::current().message(this, Prompter::Icon::Question, QStringLiteral("Επιβεβαίωση"),
                                    QStringLiteral("Να διαγραφεί το «%1» ;").arg(text),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // remove() takes no row, so the dataset is first moved to the focused row.
    cached->moveTo(row);
    cached->remove();
    return true;
}

QString DatasetTreeView::keyOf(const QModelIndex &viewIndex) const
{
    const int row = m_tree->rowOf(m_sort->mapToSource(viewIndex));
    const QString key = m_tree->keyOfRow(row);
    // A row with a null key falls back to its row number, e.g. "#5" for row 5.
    return key.isNull() ? QStringLiteral("#%1").arg(row) : key;
}

void DatasetTreeView::restoreExpansion()
{
    // The earlier flag is put back because modelReset calls this while m_resetting is already true
    // and clears it itself.
    const bool was = m_resetting;
    m_resetting = true;   // expanding here is not the user's doing
    expandAll();
    // An iterative depth-first walk covers every node, including those under collapsed parents.
    if (!m_collapsedKeys.isEmpty()) {
        QList<QModelIndex> stack;
        for (int r = 0; r < m_sort->rowCount(); ++r)
            stack.append(m_sort->index(r, 0));
        while (!stack.isEmpty()) {
            const QModelIndex i = stack.takeLast();
            if (m_collapsedKeys.contains(keyOf(i)))
                collapse(i);
            for (int r = 0; r < m_sort->rowCount(i); ++r)
                stack.append(m_sort->index(r, 0, i));
        }
    }
    m_resetting = was;
}

void DatasetTreeView::expandEverything()
{
    m_collapsedKeys.clear();
    restoreExpansion();
}

int DatasetTreeView::focusedRow() const
{
    return m_tree ? m_tree->rowOf(m_sort->mapToSource(currentIndex())) : -1;
}

void DatasetTreeView::focusRow(int datasetRow)
{
    if (!m_tree)
        return;
    // A row with no node maps to an invalid index and is ignored. m_syncing is not raised here, so
    // the currentChanged handler moves the dataset to the row.
    const QModelIndex i = m_sort->mapFromSource(m_tree->indexOfRow(datasetRow));
    if (i.isValid())
        setCurrentIndex(i);
}

void DatasetTreeView::focusCurrentRow()
{
    Dataset *ds = dataset();
    if (!ds)
        return;
    const QModelIndex i = m_sort->mapFromSource(m_tree->indexOfRow(ds->currentRow()));
    // m_syncing keeps the currentChanged handler from moving the dataset back. A current row with
    // no node, such as -1, clears the selection and the current index.
    m_syncing = true;
    if (i.isValid()) {
        setCurrentIndex(i);
        scrollTo(i);
    } else {
        selectionModel()->clear();
    }
    m_syncing = false;
}

QList<int> DatasetTreeView::rowsInViewOrder() const
{
    QList<int> rows;
    if (!m_sort)
        return rows;
    // The walk is pre-order through the proxy, so siblings come in collated order and each parent
    // comes before its children, collapsed or not. std::function lets the lambda call itself.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < m_sort->rowCount(parent); ++r) {
            const QModelIndex i = m_sort->index(r, 0, parent);
            rows.append(m_tree->rowOf(m_sort->mapToSource(i)));
            walk(i);
        }
    };
    walk(QModelIndex());
    return rows;
}

void DatasetTreeView::keyPressEvent(QKeyEvent *event)
{
    // Enter activates a row only in a read-only tree and outside an editor; in every other case
    // the key goes to QTreeView.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState
        && m_readOnly && currentIndex().isValid()) {
        Q_EMIT rowActivated(focusedRow());
        return;
    }
    QTreeView::keyPressEvent(event);
}

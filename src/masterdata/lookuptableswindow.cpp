/*
 * Shows several cached datasets as levels of one DataGrid, each with its own RecordNavigator
 * placed under its view. FormCreate opens the datasets named in the processing order, then adds a
 * tab for each LookupTableTab, skipping the super-user-only ones for other users. Post, Cancel and
 * closing walk the datasets in the processing order rather than the tab order, so a dataset in
 * that order takes part even when its tab is not shown. DeleteKeyRefusal guards undeletable
 * tables, and TypedKeyModel lets the key column of unsaved rows be typed.
 */
#include "masterdata/lookuptableswindow.h"

#include "data/xdmdatasets.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasetroles.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QIdentityProxyModel>
#include <QSet>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
// Swallows the grid's delete keys where rows may not be deleted.
class DeleteKeyRefusal : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes the key press, so the view never receives Delete; every other event
    // goes on as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
// A table whose key the user types, as the year of a year's row: the key of a
// row not yet saved can be typed (and corrected until the save); the keys of
// saved rows stay as they are, since their rows are found by them.
class TypedKeyModel : public QIdentityProxyModel {
public:
    // m_typed holds the bookmarks of rows whose key was typed through this model; the set starts
    // over whenever the dataset is reset.
    TypedKeyModel(CachedDataset *dataset, const QString &keyField, QObject *parent)
        : QIdentityProxyModel(parent), m_dataset(dataset), m_keyField(keyField)
    {
        setSourceModel(DatasetModel::of(dataset));
        connect(dataset, &Dataset::resetDone, this, [this] { m_typed.clear(); });
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The key column reports itself as not read-only so the grid offers an editor for it;
        // flags then decide row by row.
        if (role == DatasetRole::ReadOnly && isKey(section))
            return false;
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        // The key is editable only in a row that has no key yet or whose key was typed here.
        if (isKey(index.column()) && keyMayBeTyped(index.row()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Columns other than the key, and roles other than EditRole, pass straight to the source
    // model.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!isKey(index.column()) || role != Qt::EditRole)
            return QIdentityProxyModel::setData(index, value, role);
        if (!keyMayBeTyped(index.row()))
            return false;
        bool ok = true;
        const QString text = value.toString().trimmed();
        // Empty text becomes 0 and is refused like any key that is not positive. For example, "15"
        // gives 15 and is taken, a blank gives 0 and a warning, and "abc" fails to parse and also
        // gives a warning.
        const int key = text.isEmpty() ? 0 : QLocale().toInt(text, &ok);
        if (!ok || key <= 0) {
            Prompter::warn(nullptr, QString(), QStringLiteral("Η τιμή «%1» δεν είναι έγκυρος αριθμός.").arg(text));
            return false;
        }
        // setValue writes to the current record, so the dataset moves to the edited row first. The
        // bookmark is taken after the write so that the row's key stays editable while it is in
        // the set.
        m_dataset->moveTo(index.row());
        m_dataset->setValue(m_keyField, key);
        m_typed.insert(m_dataset->bookmark());
        return true;
    }

private:
    bool isKey(int column) const
    {
        return m_dataset->isOpen() && column == m_dataset->fieldIndex(m_keyField);
    }
    // An invalid or null key marks a row not yet given a key. Otherwise the typed bookmarks are
    // scanned one by one for this row.
    bool keyMayBeTyped(int row) const
    {
        const QVariant key = m_dataset->value(row, m_dataset->fieldIndex(m_keyField));
        if (!key.isValid() || key.isNull())
            return true;
        for (quint64 typed : m_typed)
            if (m_dataset->rowOfBookmark(typed) == row)
                return true;
        return false;
    }

    CachedDataset *m_dataset;
    QString m_keyField;
    QSet<quint64> m_typed;
};

} // namespace

// The toolbar's new-record button is hidden; Post and Cancel are wired to act on all the tables.
TLookupTablesWindow::TLookupTablesWindow(DocumentHost &host, const QString &caption, const QString &levelPrefix,
                                         const QList<LookupTableTab> &tabs, const QStringList &processingOrder)
    : TMasterDataWindow(host, caption), m_levelPrefix(levelPrefix), m_tabs(tabs), m_order(processingOrder),
      m_grid(new DataGrid(this))
{
    contentLayout()->addWidget(m_grid);
    BtnInsertNew->setVisible(false);
    connect(Post, &QAction::triggered, this, &TLookupTablesWindow::PostClick);
    connect(Cancel, &QAction::triggered, this, &TLookupTablesWindow::CancelClick);
}

void TLookupTablesWindow::FormCreate()
{
    // openIfClosed keeps the rows and position of a dataset that another window already has open.
    for (const QString &name : m_order)
        openIfClosed(cachedDataset(name));
    // Tabs that are not shown get no view and no navigator, so navigator() returns null for them.
    const bool superUser = host().context().IsSuperUser;
    for (const LookupTableTab &tab : m_tabs) {
        if (!tab.superUserOnly || superUser)
            addTab(tab);
    }
    setMainGrid(m_grid);
}

void TLookupTablesWindow::addTab(const LookupTableTab &tab)
{
    CachedDataset *dataset = cachedDataset(tab.dataset);
    QAbstractItemModel *model = DatasetModel::of(dataset);
    // A typedKey replaces the plain dataset model with a TypedKeyModel owned by the window.
    if (!tab.typedKey.isEmpty())
        model = new TypedKeyModel(dataset, tab.typedKey, this);
    GridTableView *view = m_grid->addLevel(m_levelPrefix + tab.dataset, tab.caption, model);
    showColumns(view, tab.columns);
    view->setGroupByBoxVisible(false);
    view->setFooterVisible(true);
    // The footer count sits on the last listed column, so a tab's columns must not be empty.
    view->setFooterSummary(view->columnIndex(tab.columns.last()), {SummaryKind::Count, QString()});

    auto *navigation = new DatasetNavigation(dataset, view);
    view->bindNavigation(navigation);
    auto *navigator = new RecordNavigator(view);
    navigator->setNavigation(navigation);
    navigator->setConfirmDelete(false);
    RecordNavigator::Buttons buttons = RecordNavigator::AllButtons;
    // An undeletable table loses its Delete button and its Delete key. A click on a selected cell,
    // or moving to another cell, opens the editor instead.
    if (tab.undeletable) {
        buttons &= ~RecordNavigator::Buttons(RecordNavigator::Delete);
        view->treeView()->installEventFilter(new DeleteKeyRefusal(view));
        view->treeView()->setEditTriggers(view->treeView()->editTriggers() | QAbstractItemView::SelectedClicked
                                          | QAbstractItemView::CurrentChanged);
    }
    navigator->setButtons(buttons);
    connect(navigator, &RecordNavigator::filterRequested, view, &GridTableView::editFilter);
    // The navigator is placed under the view only when the view's layout is a QVBoxLayout;
    // otherwise it is parented to the view but not laid out.
    if (auto *layout = qobject_cast<QVBoxLayout *>(view->layout()))
        layout->addWidget(navigator);
    m_navigators.insert(tab.dataset, navigator);
    m_shown.append(tab);
    view->bestFitAll();
    const int description = view->columnIndex(tab.columns.last());
    // After the best fit, the description column is at least 260 pixels wide: a fit of 180 becomes
    // 260, while 300 stays 300.
    view->setColumnWidth(description, std::max(view->columnWidth(description), 260));
}

GridTableView *TLookupTablesWindow::view(const QString &dataset) const
{
    return m_grid->level(m_levelPrefix + dataset);
}

RecordNavigator *TLookupTablesWindow::navigator(const QString &dataset) const
{
    return m_navigators.value(dataset);
}

// Searches all the tabs, shown or not, and returns the first match. The pointer stays valid only
// while m_tabs is left unchanged.
const LookupTableTab *TLookupTablesWindow::tabOf(const QString &dataset) const
{
    for (const LookupTableTab &tab : m_tabs)
        if (tab.dataset == dataset)
            return &tab;
    return nullptr;
}

// Names that have no cached dataset are skipped without a message.
QList<CachedDataset *> TLookupTablesWindow::inProcessingOrder() const
{
    QList<CachedDataset *> list;
    for (const QString &name : m_order)
        if (CachedDataset *dataset = datasets().cached(name))
            list << dataset;
    return list;
}

void TLookupTablesWindow::PostClick()
{
    // Every table is saved, whatever became of the ones before it.
    for (CachedDataset *dataset : inProcessingOrder()) {
        // All the tables save in the new-record mode; saveChanges shows any error itself, and the
        // loop goes on regardless.
        if (dataset->isOpen() && hasUnsavedChanges(dataset))
            saveChanges(dataset, CachedDataset::SaveMode::NewRecord);
    }
}

void TLookupTablesWindow::CancelClick()
{
    // Each dataset is cancelled in its own guarded call, so one failure does not stop the rest.
    for (CachedDataset *dataset : inProcessingOrder())
        guarded([&] { datasets().cancelChanges(dataset); });
}

void TLookupTablesWindow::FormClose(QCloseEvent *event)
{
    bool failed = false;
    if (host().dataModule()) {
        for (CachedDataset *dataset : inProcessingOrder()) {
            const LookupTableTab *tab = tabOf(dataset->name());
            // The question is the shared PendingChangesQuestion followed by the tab's closeWord,
            // or by the dataset's name when no tab names it.
            const QString question = PendingChangesQuestion + (tab ? tab->closeWord : dataset->name());
            // Every dataset is asked about, even after an earlier one failed; a single failure
            // keeps the window open.
            if (resolvePendingChanges(dataset, PendingChangesCaption, question, CachedDataset::SaveMode::NewRecord)
                == Outcome::Failed)
                failed = true;
        }
    }
    // Changes the database refused stay pending: the window stays open with them.
    if (failed) {
        event->ignore();
        return;
    }
    TMasterDataWindow::FormClose(event);
}

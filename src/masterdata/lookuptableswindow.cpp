#include "masterdata/lookuptableswindow.h"

#include "data/xdmdatasets.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
// Swallows the grid's delete keys where rows may not be deleted.
class DeleteKeyRefusal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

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
    for (const QString &name : m_order)
        openIfClosed(cachedDataset(name));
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
    GridTableView *view = m_grid->addLevel(m_levelPrefix + tab.dataset, tab.caption, DatasetModel::of(dataset));
    for (int c = 0; c < view->columnCount(); ++c) {
        if (!tab.columns.contains(view->column(c).name, Qt::CaseInsensitive))
            view->setColumnVisible(c, false);
    }
    QList<int> order;
    for (const QString &name : tab.columns)
        if (view->columnIndex(name) >= 0)
            order << view->columnIndex(name);
    for (int c = 0; c < view->columnCount(); ++c)
        if (!order.contains(c))
            order << c;
    view->setColumnOrder(order);
    view->setGroupByBoxVisible(false);
    view->setFooterVisible(true);
    view->setFooterSummary(view->columnIndex(tab.columns.last()), {SummaryKind::Count, QString()});

    auto *navigation = new DatasetNavigation(dataset, view);
    view->bindNavigation(navigation);
    auto *navigator = new RecordNavigator(view);
    navigator->setNavigation(navigation);
    navigator->setConfirmDelete(false);
    RecordNavigator::Buttons buttons = RecordNavigator::AllButtons;
    if (tab.undeletable) {
        buttons &= ~RecordNavigator::Buttons(RecordNavigator::Delete);
        view->treeView()->installEventFilter(new DeleteKeyRefusal(view));
        view->treeView()->setEditTriggers(view->treeView()->editTriggers() | QAbstractItemView::SelectedClicked
                                          | QAbstractItemView::CurrentChanged);
    }
    navigator->setButtons(buttons);
    connect(navigator, &RecordNavigator::filterRequested, view, &GridTableView::editFilter);
    if (auto *layout = qobject_cast<QVBoxLayout *>(view->layout()))
        layout->addWidget(navigator);
    m_navigators.insert(tab.dataset, navigator);
    m_shown.append(tab);
    view->bestFitAll();
    const int description = view->columnIndex(tab.columns.last());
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

const LookupTableTab *TLookupTablesWindow::tabOf(const QString &dataset) const
{
    for (const LookupTableTab &tab : m_tabs)
        if (tab.dataset == dataset)
            return &tab;
    return nullptr;
}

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
        if (dataset->isOpen() && hasUnsavedChanges(dataset))
            saveChanges(dataset, CachedDataset::SaveMode::NewRecord);
    }
}

void TLookupTablesWindow::CancelClick()
{
    for (CachedDataset *dataset : inProcessingOrder())
        guarded([&] { datasets().cancelChanges(dataset); });
}

void TLookupTablesWindow::FormClose(QCloseEvent *event)
{
    bool failed = false;
    if (host().dataModule()) {
        for (CachedDataset *dataset : inProcessingOrder()) {
            const LookupTableTab *tab = tabOf(dataset->name());
            const QString question = PendingChangesQuestion + (tab ? tab->closeWord : dataset->name());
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

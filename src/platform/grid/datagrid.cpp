/*
 * Builds a tab bar over a stacked widget. Each level added becomes one page and one tab, in the
 * same order, so a tab index is a page index. Changing tabs changes the page and emits
 * activeLevelChanged. The actions that apply to the active level go to the current page's view and
 * do nothing when there is none.
 */
#include "platform/grid/datagrid.h"

#include "platform/grid/gridtableview.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack);
    // The tab bar is hidden while there is one level. addLevel shows it from the second level on.
    m_tabs->setVisible(false);
    m_tabs->setExpanding(false);
    // Only the tab bar moves the stack. setActiveLevel goes through the tabs, so the page and the
    // signal always follow.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        Q_EMIT activeLevelChanged(index);
    });
}

GridTableView *DataGrid::addLevel(const QString &name, const QString &caption, QAbstractItemModel *model)
{
    auto *view = new GridTableView(name, m_stack);
    view->setModel(model);
    m_stack->addWidget(view);
    // When no caption is given, the tab shows the level's name.
    m_tabs->addTab(caption.isEmpty() ? name : caption);
    m_tabs->setVisible(m_tabs->count() > 1);
    return view;
}

int DataGrid::levelCount() const
{
    return m_stack->count();
}

GridTableView *DataGrid::level(int index) const
{
    // Gives null for an index with no page, so callers check the result.
    return qobject_cast<GridTableView *>(m_stack->widget(index));
}

GridTableView *DataGrid::level(const QString &name) const
{
    // Names are compared case-insensitively, and the first matching level wins.
    for (int i = 0; i < levelCount(); ++i)
        if (level(i)->levelName().compare(name, Qt::CaseInsensitive) == 0)
            return level(i);
    return nullptr;
}

int DataGrid::activeLevelIndex() const
{
    return m_stack->currentIndex();
}

void DataGrid::setActiveLevel(int index)
{
    m_tabs->setCurrentIndex(index);
}

GridTableView *DataGrid::activeView() const
{
    // With no levels, the current index is -1 and the active view is null.
    return level(activeLevelIndex());
}

QString DataGrid::activeLevelName() const
{
    GridTableView *view = activeView();
    return view ? view->levelName() : QString();
}

void DataGrid::expandAll()
{
    if (GridTableView *view = activeView())
        view->expandAll();
}

void DataGrid::collapseAll()
{
    if (GridTableView *view = activeView())
        view->collapseAll();
}

ExportTable DataGrid::exportTable() const
{
    GridTableView *view = activeView();
    return view ? view->exportTable() : ExportTable();
}

#pragma once
// The grid every window uses: one or more levels, each a view of its own over
// one model, shown as tabs along the top when there are several. Layout files,
// menus and exports act on the active level.

#include "platform/exportfmt/exporttable.h"

#include <QWidget>

class GridTableView;
class QAbstractItemModel;
class QStackedWidget;
class QTabBar;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    // Adds a level named name (its layout file is "S_" + name + ".ini").
    GridTableView *addLevel(const QString &name, const QString &caption, QAbstractItemModel *model);
    int levelCount() const;
    GridTableView *level(int index) const;
    GridTableView *level(const QString &name) const;

    int activeLevelIndex() const;
    void setActiveLevel(int index);
    GridTableView *activeView() const;
    QString activeLevelName() const;
    QTabBar *tabBar() const { return m_tabs; }

    void expandAll();
    void collapseAll();
    ExportTable exportTable() const;

Q_SIGNALS:
    void activeLevelChanged(int index);

private:
    QTabBar *m_tabs;
    QStackedWidget *m_stack;
};

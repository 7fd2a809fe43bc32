#pragma once
// The view of one grid level: the group-by box, the rows (records, group rows,
// group footers) and the footer, over any table model that gives the dataset
// roles. Sorting, grouping, filtering and summaries live in the proxy; this
// widget holds the column settings and what the user did with the columns.

#include "platform/exportfmt/exporttable.h"
#include "platform/grid/gridcolumn.h"
#include "platform/grid/groupingproxymodel.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTreeView>
#include <QWidget>

class GridFooter;
class RecordNavigation;
class RecordNavigator;
class GroupByBox;
class GridItemDelegate;
class LookupResolver;
class QLabel;
class QMenu;
class ColumnChooser;

// The tree part of the view: draws the empty-grid text and asks before a
// record is deleted from the keyboard.
class GridTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit GridTreeView(QWidget *parent = nullptr);
    using QTreeView::edit;   // the public edit(index) stays beside the override below

    // What the row indicator shows beside a row: only the current record
    // is marked, as current, being edited or being inserted.
    enum class RowMark { None, Current, Editing, Inserting };
    RowMark rowMark(const QModelIndex &index) const;
    // The narrow column at the left of the rows that carries the marks.
    void setRowIndicatorVisible(bool visible);
    bool isRowIndicatorVisible() const { return m_rowIndicatorVisible; }
    QWidget *rowIndicator() const { return m_rowIndicator; }
    // Editing and inserting of a bound dataset are marked as well as the
    // view's own cell editors.
    void setNavigation(RecordNavigation *navigation);

    // Where a group row's expand mark is drawn (and clicked), in viewport coordinates.
    QRect groupMarkRect(const QModelIndex &index) const;
    // Lays the header and rows out again (after a column's width changed the
    // header's height).
    void relayout() { updateGeometries(); }
    // True (and the group toggled) when the press was on a group's mark.
    bool toggleGroupAt(const QMouseEvent *event);

Q_SIGNALS:
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A group row is drawn across the whole width, whatever columns are
    // shown or moved (the tree's own spanning follows the model's first column).
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateGeometries() override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool viewportEvent(QEvent *event) override;

private:
    void placeRowIndicator();

    QWidget *m_rowIndicator;
    bool m_rowIndicatorVisible = true;
    QPointer<RecordNavigation> m_navigation;
};

class GridTableView : public QWidget {
    Q_OBJECT
public:
    explicit GridTableView(const QString &levelName, QWidget *parent = nullptr);
    ~GridTableView() override;

    QString levelName() const { return m_levelName; }
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_source; }
    GroupingProxyModel *proxy() const { return m_proxy; }
    GridTreeView *treeView() const { return m_tree; }
    GroupByBox *groupByBox() const { return m_groupBox; }
    GridFooter *footer() const { return m_footer; }

    // Columns, by source column (one per field of the model).
    int columnCount() const { return int(m_columns.size()); }
    const GridColumn &column(int sourceColumn) const { return m_columns.at(sourceColumn); }
    int columnIndex(const QString &name) const;          // -1 when the model has no such field
    QString columnCaption(int sourceColumn) const;
    // Changes a column's settings (by field name; ignored for unknown names).
    void configureColumn(const QString &name, const std::function<void(GridColumn &)> &change);
    void setLookup(const QString &name, const GridLookup &lookup);
    void setButtonColumn(const QString &name, const QString &buttonText);
    const LookupResolver *resolver(int sourceColumn) const { return m_resolvers.value(sourceColumn); }
    // Where a cell's value sits across its cell: the column's own alignment
    // when set, else numbers right and text left. A lookup column shows the
    // looked-up text, so it sits left although it stores a number.
    Qt::Alignment cellAlignment(int sourceColumn, const QVariant &rawValue) const;

    bool isColumnVisible(int sourceColumn) const;
    void setColumnVisible(int sourceColumn, bool visible);
    int columnWidth(int sourceColumn) const;
    void setColumnWidth(int sourceColumn, int width);
    // Visible and hidden columns in their shown order.
    QList<int> columnOrder() const;
    void setColumnOrder(const QList<int> &order);
    void bestFit(int sourceColumn);
    void bestFitAll();

    // The row indicator at the left of the records (on by default).
    void setRowIndicatorVisible(bool visible) { m_tree->setRowIndicatorVisible(visible); }
    bool isRowIndicatorVisible() const { return m_tree->isRowIndicatorVisible(); }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    bool isColumnEditable(int sourceColumn) const;

    // Sorting and grouping by field name.
    QList<GroupingProxyModel::SortKey> sortKeys() const { return m_proxy->sortKeys(); }
    void setSortKeys(const QList<GroupingProxyModel::SortKey> &keys);
    void sortBy(int sourceColumn, Qt::SortOrder order);
    void clearSorting();
    QStringList groupedFields() const;
    void setGroupedFields(const QStringList &fields);
    void groupBy(int sourceColumn, int position = -1);
    void ungroup(int sourceColumn);
    void setFilter(const GridFilter &filter);
    // Lets the user change the filter in a dialog; false when cancelled.
    bool editFilter();
    GridFilter filter() const { return m_proxy->filter(); }

    void setGroupByBoxVisible(bool visible);
    bool isGroupByBoxVisible() const;
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    void setGroupFootersVisible(bool visible);
    bool groupFootersVisible() const { return m_proxy->groupFootersVisible(); }
    void setFooterSummary(int sourceColumn, const SummaryRule &rule);
    void setGroupSummary(int sourceColumn, const SummaryRule &rule);
    QString footerText(int sourceColumn) const;

    void expandAll();
    void collapseAll();
    // Expanded groups, each as its path of shown values.
    QList<QStringList> expandedGroups() const;
    void setExpandedGroups(const QList<QStringList> &groups);

    int currentSourceRow() const;                 // -1 when on no record
    void setCurrentSourceRow(int row);
    // Keeps the view's current record and the navigation's in step (a grid
    // bound to a dataset moves the dataset's current row, and follows it).
    void bindNavigation(RecordNavigation *navigation);
    // Binds a record navigator to the same navigation and lets its filter
    // button open this view's filter dialog.
    void bindNavigator(RecordNavigator *navigator, RecordNavigation *navigation);

    // Every record, every group expanded, visible columns in their order.
    ExportTable exportTable() const;

    // The menus, built afresh with the texts in force (for the header and the footer).
    QMenu *createHeaderMenu(int sourceColumn, QWidget *parent);
    // The summary menu of the footer, or of the group footers when groupFooter.
    QMenu *createFooterMenu(int sourceColumn, QWidget *parent, bool groupFooter = false);
    void showColumnChooser();
    ColumnChooser *columnChooser() const { return m_chooser; }
    // Whether the user may delete records of this view (Ctrl+Del), on by
    // default. Bound to a navigation, the rule is the navigation's, so the
    // record navigator's delete button and the key always agree: forbidding
    // it here disables the button, hiding the button forbids the key.
    void setDeletingAllowed(bool allowed);
    bool isDeletingAllowed() const;
    // Deletes the current record after the grid's confirmation question;
    // false, without asking, where deleting is not allowed.
    bool deleteCurrentRecord();

    // A layout file may name columns the model lacks: their settings are kept
    // and written back so that the layout survives.
    QMap<QString, QMap<QString, QString>> &storedColumns() { return m_storedColumns; }
    const QMap<QString, QMap<QString, QString>> &storedColumns() const { return m_storedColumns; }

Q_SIGNALS:
    void buttonClicked(const QString &field, int sourceRow);
    void currentSourceRowChanged(int sourceRow);
    void columnsChanged();

private:
    void syncColumns();
    void applyColumn(int sourceColumn);
    void updateTreePosition();
    void rememberState();
    void restoreState();
    void onHeaderClicked(int logicalIndex);
    void collectExpanded(const QModelIndex &parent, QList<QStringList> &out) const;
    void setExpandedRecursive(const QModelIndex &parent, bool expanded);
    void exportRows(const QModelIndex &parent, const QList<int> &columns, ExportTable &table) const;

    QString m_levelName;
    QPointer<QAbstractItemModel> m_source;   // owned by the data module; may go first
    GroupingProxyModel *m_proxy;
    GroupByBox *m_groupBox;
    GridTreeView *m_tree;
    GridFooter *m_footer;
    QWidget *m_filterBar;
    QLabel *m_filterText;
    GridItemDelegate *m_delegate;
    ColumnChooser *m_chooser = nullptr;
    QList<GridColumn> m_columns;
    QHash<QString, GridColumn> m_settingsByName;   // survives the model's columns changing
    QHash<int, LookupResolver *> m_resolvers;
    QMap<QString, QMap<QString, QString>> m_storedColumns;
    bool m_readOnly = false;
    bool m_deletingAllowed = true;
    QPointer<RecordNavigation> m_navigation;
    bool m_followingNavigation = false;
    // State carried across a rebuild of the rows.
    QList<QStringList> m_savedExpanded;
    int m_savedCurrentRow = -1;
    int m_savedCurrentColumn = 0;
};

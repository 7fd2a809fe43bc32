#pragma once
// A tree over a flat table model: records filtered, sorted on raw values and
// grouped by one or more columns. Each group row has its groups or records as
// children and, when group footers are on, a last child holding the group's
// summaries. Every column of the source is a column here.
//
// The source changes rows as it likes; any change of rows rebuilds the tree
// behind a model reset (views keep their own expansion state by group path).
// A change of values that moves nothing is passed on as it is.

#include "platform/grid/gridfilter.h"
#include "platform/grid/gridroles.h"
#include "platform/grid/summary.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class GroupingProxyModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using TextResolver = std::function<QString(const QVariant &raw)>;
    struct SortKey {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        bool operator==(const SortKey &) const = default;
    };

    explicit GroupingProxyModel(QObject *parent = nullptr);
    ~GroupingProxyModel() override;

    void setSourceModel(QAbstractItemModel *source);
    QAbstractItemModel *sourceModel() const { return m_source; }

    // Source columns to group by, outermost first.
    void setGroupColumns(const QList<int> &columns);
    QList<int> groupColumns() const { return m_groupColumns; }
    void setSortKeys(const QList<SortKey> &keys);
    QList<SortKey> sortKeys() const { return m_sortKeys; }
    void setFilter(const GridFilter &filter);
    GridFilter filter() const { return m_filter; }
    // A lookup column shows, groups and sorts by the text its key stands for.
    void setTextResolver(int column, TextResolver resolver);
    void setGroupFootersVisible(bool visible);
    bool groupFootersVisible() const { return m_groupFooters; }
    void setGroupSummary(int column, const SummaryRule &rule);
    SummaryRule groupSummary(int column) const { return m_groupSummaries.value(column); }

    QModelIndex mapToSource(const QModelIndex &index) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;
    int sourceColumn(const QString &fieldName) const;   // -1 when the source has none
    QString shownText(int sourceRow, int column) const; // as the grid shows it

    // Summary over the records under a group row, or over every record shown
    // when group is invalid. Raw value; Summary::format makes its text.
    QVariant summary(const QModelIndex &group, int column, SummaryKind kind) const;
    QString summaryText(const QModelIndex &group, int column, const SummaryRule &rule) const;
    int recordCount() const;                           // records that pass the filter
    QList<int> sourceRows(const QModelIndex &group = QModelIndex()) const; // in display order
    // The group's values from the outermost group down, as shown (for saving
    // which groups are expanded).
    QStringList groupPath(const QModelIndex &group) const;
    QModelIndex findGroup(const QStringList &path) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // Any summary may have changed (rows or values changed, or a regroup).
    void summariesChanged();

private:
    struct Node;
    void rebuild();
    void resetWith(const std::function<void()> &change);
    void beginSourceChange();
    void endSourceChange();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    QVariant groupKey(int sourceRow, int column) const;
    QVariant rawValue(int sourceRow, int column) const;
    bool accepts(int sourceRow) const;
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(Node *node, int column = 0) const;
    QString groupText(const Node *node) const;
    void collectRows(const Node *node, QList<int> &rows) const;

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    QList<int> m_groupColumns;
    QList<SortKey> m_sortKeys;
    GridFilter m_filter;
    QList<int> m_filterColumns;                      // source column of each condition, -1 for none
    QHash<int, TextResolver> m_resolvers;
    QHash<int, SummaryRule> m_groupSummaries;
    bool m_groupFooters = false;
    bool m_inSourceChange = false;

    std::unique_ptr<Node> m_root;
    std::vector<Node *> m_recordNodes;               // by source row; null when filtered out
    mutable QHash<QPair<const Node *, int>, QVariant> m_summaryCache; // (node, column*8+kind)
};
